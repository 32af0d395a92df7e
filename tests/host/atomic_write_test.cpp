// The atomic write under injected faults: the target is replaced only by a complete, flushed
// file, and no temporary file is left behind.
#include "exports/atomic_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "temp_folder.h"
#include "test_files.h"

using tallyfern::FileSystem;
using tallyfern::writeAtomically;
using tallyfern::WriteOutcome;

namespace {

enum class Fault { none, write, flush, close, rename };

// The real file system, with one call made to fail; records the temporary file's path.
class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(Fault fault) : fault_(fault) {}
  int createExclusive(const std::string& path) override {
    temporary = path;
    return FileSystem::createExclusive(path);
  }
  bool writeAll(int fd, std::span<const std::uint8_t> bytes) override {
    if (fault_ == Fault::write) {
      FileSystem::writeAll(fd, bytes.first(bytes.size() / 2));
      return false;
    }
    return FileSystem::writeAll(fd, bytes);
  }
  bool flush(int fd) override { return fault_ != Fault::flush && FileSystem::flush(fd); }
  bool close(int fd) override { return FileSystem::close(fd) && fault_ != Fault::close; }
  bool rename(const std::string& from, const std::string& to) override {
    return fault_ != Fault::rename && FileSystem::rename(from, to);
  }
  std::string temporary;

 private:
  Fault fault_;
};

std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::size_t entries(const std::filesystem::path& folder) {
  return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST(AtomicWrite, ReplacesTheTargetThroughARandomTemporaryBesideIt) {
  TempFolder folder;
  const auto target = folder / "carbon-footprint-2025.json";
  writeFile(target, "old");
  FaultyFileSystem fs(Fault::none);
  ASSERT_EQ(writeAtomically(target.string(), bytesOf("{\"new\":true}"), fs), WriteOutcome::written);
  EXPECT_EQ(readFile(target), "{\"new\":true}");
  EXPECT_EQ(std::filesystem::path(fs.temporary).parent_path(), folder.path());
  EXPECT_TRUE(std::regex_match(std::filesystem::path(fs.temporary).filename().string(),
                               std::regex(R"(\.carbon-export-[0-9a-f]{32}\.tmp)")));
  EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(AtomicWrite, AnyFailingStepLeavesTheOldFileAndNoTemporary) {
  for (const Fault fault : {Fault::write, Fault::flush, Fault::close, Fault::rename}) {
    TempFolder folder;
    const auto target = folder / "carbon-footprint-2025.json";
    writeFile(target, "old contents");
    FaultyFileSystem fs(fault);
    EXPECT_EQ(writeAtomically(target.string(), bytesOf(std::string(100'000, 'n')), fs),
              WriteOutcome::cannotSave);
    EXPECT_EQ(readFile(target), "old contents");
    EXPECT_FALSE(std::filesystem::exists(fs.temporary));
    EXPECT_EQ(entries(folder.path()), 1u);
  }
}

TEST(AtomicWrite, RefusesPathsWithoutAFolderAndFoldersThatDoNotExist) {
  EXPECT_EQ(writeAtomically("carbon-footprint-2025.json", bytesOf("{}")),
            WriteOutcome::invalidDestination);
  EXPECT_EQ(writeAtomically("", bytesOf("{}")), WriteOutcome::invalidDestination);
  EXPECT_EQ(writeAtomically("/", bytesOf("{}")), WriteOutcome::invalidDestination);
  TempFolder folder;
  EXPECT_EQ(
      writeAtomically((folder / "missing/carbon-footprint-2025.json").string(), bytesOf("{}")),
      WriteOutcome::cannotCreate);
}

// Draws the same 16 bytes every time, or none at all.
class FixedRandom : public FileSystem {
 public:
  explicit FixedRandom(bool works) : works_(works) {}
  bool randomBytes(std::span<std::uint8_t> out) override {
    std::fill(out.begin(), out.end(), std::uint8_t{0xab});
    return works_;
  }

 private:
  bool works_;
};

TEST(AtomicWrite, NeverWritesThroughAnExistingTemporaryNameOrWithoutRandomness) {
  TempFolder folder, elsewhere;
  const auto target = folder / "carbon-footprint-2025.json";
  writeFile(target, "old");
  const auto outside = elsewhere / "victim.txt";
  writeFile(outside, "untouched");
  std::string hex;
  for (int i = 0; i < 16; ++i) hex += "ab";
  // The temporary name is already there, as a link to a file elsewhere: creation must fail
  // rather than open it.
  std::filesystem::create_symlink(outside, folder / (".carbon-export-" + hex + ".tmp"));
  FixedRandom fixed(true);
  EXPECT_EQ(writeAtomically(target.string(), bytesOf("{}"), fixed), WriteOutcome::cannotCreate);
  FixedRandom broken(false);
  EXPECT_EQ(writeAtomically(target.string(), bytesOf("{}"), broken), WriteOutcome::cannotCreate);
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(readFile(outside), "untouched");
  EXPECT_EQ(entries(folder.path()), 2u);
}

TEST(AtomicWrite, EachSaveDrawsAFreshTemporaryName) {
  TempFolder folder;
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    FaultyFileSystem fs(Fault::none);
    writeAtomically((folder / "carbon-footprint-x.csv").string(), bytesOf("a"), fs);
    names.insert(fs.temporary);
  }
  EXPECT_EQ(names.size(), 3u);
}

}  // namespace
