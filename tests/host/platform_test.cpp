// The platform layer's calls that behave alike on every system: reading without following
// links, the random source, the data folder's name and ending the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/file_system.h"
#include "platform/process.h"
#include "platform/random_source.h"
#include "platform/user_folders.h"
#include "temp_folder.h"
#include "test_files.h"

namespace platform = tallyfern::platform;

namespace {

// These tests run the platform layer's file, random, folder and exit calls against the real
// system, with files kept in a temporary folder. text() turns the optional result of a read into a
// string and maps an absent one to "<nothing>", so that an empty file and a refused read stay
// distinguishable. The exit test runs its code in a child process, because the call under test
// ends the process that makes it.
std::string text(const std::optional<std::vector<std::uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<nothing>";
}

TEST(Platform, ReadsRegularFilesUpToTheLimitAndNothingElse) {
  auto& fs = platform::systemFileSystem();
  TempFolder folder;
  const std::string contents(200'000, 'c');
  writeFile(folder / "cache.json", contents);
  writeFile(folder / "empty.json", "");
  std::filesystem::create_directory(folder / "folder.json");
  EXPECT_EQ(text(fs.readNoFollow(folder / "cache.json", 1'000'000)), contents);
  // The limit cuts the result instead of refusing the file: of 200,000 bytes, exactly the first
  // 70,001 come back.
  EXPECT_EQ(text(fs.readNoFollow(folder / "cache.json", 70'001)), contents.substr(0, 70'001));
  EXPECT_EQ(text(fs.readNoFollow(folder / "empty.json", 10)), "");
  EXPECT_EQ(text(fs.readNoFollow(folder / "folder.json", 10)), "<nothing>");
  EXPECT_EQ(text(fs.readNoFollow(folder / "missing.json", 10)), "<nothing>");
  std::error_code linkFailed;
  std::filesystem::create_symlink(folder / "cache.json", folder / "link.json", linkFailed);
  // Creating a link can fail, for example for lack of a privilege, and the link check is then
  // skipped.
  if (!linkFailed) EXPECT_EQ(text(fs.readNoFollow(folder / "link.json", 10)), "<nothing>");
  std::filesystem::create_directory_symlink(folder / "folder.json", folder / "dirlink", linkFailed);
  if (!linkFailed) EXPECT_EQ(text(fs.readNoFollow(folder / "dirlink", 10)), "<nothing>");
}

TEST(Platform, RemovesAndReplacesFiles) {
  auto& fs = platform::systemFileSystem();
  TempFolder folder;
  writeFile(folder / "a", "new");
  writeFile(folder / "b", "old");
  EXPECT_TRUE(fs.replace(folder / "a", folder / "b"));
  EXPECT_EQ(readFile(folder / "b"), "new");
  EXPECT_FALSE(std::filesystem::exists(folder / "a"));
  // The first replace moved "a" away, so there is no source now; "b" must survive this failure for
  // the remove below to succeed.
  EXPECT_FALSE(fs.replace(folder / "a", folder / "b"));
  EXPECT_TRUE(fs.flushFolder(folder.path()));
  EXPECT_TRUE(fs.remove(folder / "b"));
  EXPECT_FALSE(fs.remove(folder / "b"));
}

TEST(Platform, TheRandomSourceFillsLargeAndEmptyBuffersAndNeverRepeats) {
  std::vector<std::uint8_t> a(1000), b(1000);
  ASSERT_TRUE(platform::systemRandom().fill(a));
  ASSERT_TRUE(platform::systemRandom().fill(b));
  EXPECT_NE(a, b);
  // A buffer larger than one request of the system's call is filled to its end.
  EXPECT_NE(std::count(a.end() - 32, a.end(), 0), 32);
  // An empty buffer counts as success, not as a failed request.
  EXPECT_TRUE(platform::systemRandom().fill({}));
}

TEST(Platform, TheDataFolderIsAnAbsoluteFolderNamedByTheApplication) {
  const auto folder = platform::localDataFolder("gr.tallyfern.professional");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->is_absolute());
  EXPECT_EQ(folder->filename(), "gr.tallyfern.professional");
}

TEST(PlatformDeathTest, EndingTheProcessFlushesOutputAndSkipsExitHandlers) {
  // Full buffering holds "last words" back until something flushes it, so its arrival proves the
  // flush. The buffer is static because stderr uses it until the process ends. The anchored
  // pattern fails if the exit handler's text appears too.
  EXPECT_EXIT(
      {
        std::atexit([] { std::fputs("exit handler ran", stderr); });
        static char buffer[256];
        std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        std::fputs("last words", stderr);
        platform::exitProcess(3);
      },
      testing::ExitedWithCode(3), "^last words$");
}

}  // namespace
