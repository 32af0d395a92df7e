// The POSIX side of the platform layer: a replaced file keeps its mode and owner, the data
// folder follows the XDG rules, and the browser opener receives the address untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "exports/atomic_write.h"
#include "platform/browser.h"
#include "platform/user_folders.h"
#include "temp_folder.h"
#include "test_files.h"

namespace platform = tallyfern::platform;
using tallyfern::writeAtomically;
using tallyfern::WriteOutcome;

namespace {

// These tests write real files, change real environment variables and start a real script, then
// look at what the system reports afterwards. File tests go through writeAtomically and read mode
// and owner back with statOf; folder and browser tests steer the platform calls through
// Environment, which undoes its changes when the test ends. bytesOf only views the string it is
// given, so that string must outlive the call using the bytes.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value; after a
// failed stat the caller gets a zeroed structure.
struct stat statOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

TEST(PosixPlatform, AReplacedFileKeepsItsModeAndANewOneGetsTheUsualMode) {
  // 0444 has no write bit, so that round shows that a read-only target is replaced as well and
  // stays read-only.
  for (const mode_t mode : {0600, 0640, 0604, 0444, 0755}) {
    TempFolder folder;
    const auto target = folder / "carbon-footprint-2025.json";
    writeFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    ASSERT_EQ(writeAtomically(target, bytesOf("{\"new\":true}")), WriteOutcome::written);
    // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
    EXPECT_EQ(statOf(target).st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(readFile(target), "{\"new\":true}");
  }
  TempFolder folder;
  // A plainly written file supplies the expected mode, so the test holds under whatever umask it
  // is run with.
  writeFile(folder / "reference", "");
  ASSERT_EQ(writeAtomically(folder / "carbon-footprint-2025.csv", bytesOf("a")),
            WriteOutcome::written);
  EXPECT_EQ(statOf(folder / "carbon-footprint-2025.csv").st_mode & 07777,
            statOf(folder / "reference").st_mode & 07777);
}

TEST(PosixPlatform, AReplacedFileKeepsItsOwnerWhereThatIsPermitted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give files away";
  TempFolder folder;
  const auto target = folder / "carbon-footprint-2025.json";
  writeFile(target, "old");
  ASSERT_EQ(::chown(target.c_str(), 4242, 4343), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(writeAtomically(target, bytesOf("{}")), WriteOutcome::written);
  const auto info = statOf(target);
  // The process runs as user 0 here, so these numbers can only come from the old file.
  EXPECT_EQ(info.st_uid, 4242u);
  EXPECT_EQ(info.st_gid, 4343u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Sets or clears environment variables for one test and restores them afterwards.
class Environment {
 public:
  void set(const char* name, const char* value) {
    // Only the first change of a name records its old value. In the XDG test HOME is set and later
    // cleared, and the value from before the test is still the one restored.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // The value is copied because a later setenv may invalidate getenv's pointer; nullopt marks
      // a variable that did not exist, as opposed to an empty one.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~Environment() {
    // Every name is already in the map, so set() adds no entry while the loop walks it.
    for (const auto& [name, value] : saved_) set(name.c_str(), value ? value->c_str() : nullptr);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(PosixPlatform, TheDataFolderFollowsTheXdgRules) {
  Environment env;
  env.set("HOME", "/home/officer");
  env.set("XDG_DATA_HOME", "/data/officer");
  EXPECT_EQ(platform::localDataFolder("gr.tallyfern.professional"),
            std::filesystem::path("/data/officer/gr.tallyfern.professional"));
  env.set("XDG_DATA_HOME", "relative/data");  // relative values are ignored
  EXPECT_EQ(platform::localDataFolder("gr.tallyfern.professional"),
            std::filesystem::path("/home/officer/.local/share/gr.tallyfern.professional"));
  env.set("XDG_DATA_HOME", nullptr);
  env.set("HOME", nullptr);  // the account's home folder then
  const auto fromAccount = platform::localDataFolder("gr.tallyfern.professional");
  ASSERT_TRUE(fromAccount);
  EXPECT_TRUE(fromAccount->is_absolute());
}

TEST(PosixPlatform, TheBrowserOpenerGetsTheAddressAsItsOnlyArgument) {
  TempFolder bin;
  const auto received = bin / "received";
  // The script records its argument count and first argument in a ".part" file and renames it when
  // complete, so the poll cannot see half an answer. mv has an absolute path because PATH will
  // hold only this folder.
  writeFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + received.string() +
                                  ".part'\n" + "/bin/mv '" + received.string() + ".part' '" +
                                  received.string() + "'\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  Environment env;
  env.set("PATH", bin.path().c_str());
  // Spaces, quotes and a command substitution reach the opener literally: no shell between.
  const std::string address = "https://tallyfern.gr/a b;$(exit 1)'\"";
  ASSERT_TRUE(platform::openInBrowser(address));
  // Waits at most about 10 seconds (1000 rounds of 10 ms).
  for (int i = 0; i < 1000 && !std::filesystem::exists(received); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // polls for the opener's file
  }
  EXPECT_EQ(readFile(received), "1|" + address);

  // This folder is never created, so no opener can be found.
  env.set("PATH", (bin / "empty").c_str());
  EXPECT_FALSE(platform::openInBrowser(address));
}

}  // namespace
