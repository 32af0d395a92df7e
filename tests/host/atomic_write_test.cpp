// The atomic write over the system's file system with injected faults: either the target is
// the complete new file, or the old file is intact; a temporary file is never left behind.
// Built and run on every system the platform layer has an implementation for.
#include "exports/atomic_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <system_error>

#include "faulty_file_system.h"
#include "temp_folder.h"
#include "test_files.h"

using tallyfern::writeAtomically;
using tallyfern::WriteOutcome;
using Random = ScriptedRandom::Mode;

namespace {

std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::set<std::string> entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(AtomicWrite, EachFaultLeavesTheOldFileOrTheCompleteNewOneAndNoTemporary) {
  const std::string newBytes(300'000, 'n');
  const struct {
    Fault fault;
    WriteOutcome expected;
  } cases[] = {
      {Fault::none, WriteOutcome::written},        {Fault::create, WriteOutcome::cannotCreate},
      {Fault::write, WriteOutcome::cannotSave},    {Fault::flush, WriteOutcome::cannotSave},
      {Fault::close, WriteOutcome::cannotSave},    {Fault::rename, WriteOutcome::cannotSave},
      {Fault::random, WriteOutcome::cannotCreate},
  };
  for (const auto& c : cases) {
    for (const bool targetExists : {true, false}) {
      SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(c.fault)
                                      << (targetExists ? ", over a file" : ", new file"));
      TempFolder folder;
      const auto target = folder / "carbon-footprint-2025.json";
      if (targetExists) writeFile(target, "old contents");
      FaultyFileSystem fs(c.fault);
      ScriptedRandom random(c.fault == Fault::random ? Random::fails : Random::system);
      EXPECT_EQ(writeAtomically(target, bytesOf(newBytes), fs, random), c.expected);
      if (c.expected == WriteOutcome::written) {
        EXPECT_EQ(readFile(target), newBytes);
      } else if (targetExists) {
        EXPECT_EQ(readFile(target), "old contents");
      } else {
        EXPECT_FALSE(std::filesystem::exists(target));
      }
      if (!fs.temporary.empty()) EXPECT_FALSE(std::filesystem::exists(fs.temporary));
      const bool present = targetExists || c.expected == WriteOutcome::written;
      EXPECT_EQ(entries(folder.path()), present
                                            ? std::set<std::string>{"carbon-footprint-2025.json"}
                                            : std::set<std::string>{});
    }
  }
}

TEST(AtomicWrite, WritesThroughARandomTemporaryBesideTheTarget) {
  TempFolder folder;
  std::set<std::filesystem::path> temporaries;
  for (int i = 0; i < 3; ++i) {
    FaultyFileSystem fs(Fault::none);
    ScriptedRandom random(Random::system);
    ASSERT_EQ(writeAtomically(folder / "carbon-footprint-x.csv", bytesOf("a"), fs, random),
              WriteOutcome::written);
    EXPECT_EQ(fs.temporary.parent_path(), folder.path());
    EXPECT_TRUE(std::regex_match(fs.temporary.filename().string(),
                                 std::regex(R"(\.carbon-export-[0-9a-f]{32}\.tmp)")));
    temporaries.insert(fs.temporary);
  }
  EXPECT_EQ(temporaries.size(), 3u);  // drawn afresh for each save
}

// Closed before the rename (Windows renames no open file), removed only once closed, and the
// folder flushed after the rename through the same file system.
TEST(AtomicWrite, CallsTheFileSystemInTheOrderThatMakesTheWriteDurable) {
  TempFolder folder;
  const auto target = folder / "carbon-footprint-2025.json";
  const std::string name = folder.path().filename().string();
  const struct {
    Fault fault;
    std::vector<std::string> calls;
  } cases[] = {
      {Fault::none,
       {"create", "write", "flush", "close", "destroy", "replace", "flush folder " + name}},
      {Fault::flush, {"create", "write", "flush", "close", "destroy", "remove"}},
      {Fault::rename, {"create", "write", "flush", "close", "destroy", "replace", "remove"}},
  };
  for (const auto& c : cases) {
    FaultyFileSystem fs(c.fault);
    ScriptedRandom random(Random::system);
    writeAtomically(target, bytesOf("{}"), fs, random);
    EXPECT_EQ(fs.calls, c.calls) << static_cast<int>(c.fault);
  }
}

TEST(AtomicWrite, RefusesPathsWithoutAFolderAndFoldersThatDoNotExist) {
  EXPECT_EQ(writeAtomically("carbon-footprint-2025.json", bytesOf("{}")),
            WriteOutcome::invalidDestination);
  EXPECT_EQ(writeAtomically("", bytesOf("{}")), WriteOutcome::invalidDestination);
  EXPECT_EQ(writeAtomically("/", bytesOf("{}")), WriteOutcome::invalidDestination);
  TempFolder folder;
  EXPECT_EQ(writeAtomically(folder.path() / "", bytesOf("{}")), WriteOutcome::invalidDestination);
  EXPECT_EQ(writeAtomically(folder / "missing/carbon-footprint-2025.json", bytesOf("{}")),
            WriteOutcome::cannotCreate);
}

// Whatever already holds the temporary name, a file or a link to a file elsewhere, is never
// opened: the save fails and both stay as they were.
TEST(AtomicWrite, NeverWritesThroughAnExistingTemporaryName) {
  TempFolder folder, elsewhere;
  const auto target = folder / "carbon-footprint-2025.json";
  writeFile(target, "old");
  const auto outside = elsewhere / "victim.txt";
  writeFile(outside, "untouched");
  std::string taken = ".carbon-export-";
  for (int i = 0; i < 16; ++i) taken += "ab";  // what the fixed source draws
  taken += ".tmp";
  writeFile(folder / taken, "someone else's");
  FaultyFileSystem fs(Fault::none);
  ScriptedRandom fixed(Random::fixed);
  EXPECT_EQ(writeAtomically(target, bytesOf("{}"), fs, fixed), WriteOutcome::cannotCreate);
  EXPECT_EQ(readFile(folder / taken), "someone else's");

  std::filesystem::remove(folder / taken);
  std::error_code linkFailed;
  std::filesystem::create_symlink(outside, folder / taken, linkFailed);
  if (!linkFailed) {  // creating links may need rights the test does not have
    EXPECT_EQ(writeAtomically(target, bytesOf("{}"), fs, fixed), WriteOutcome::cannotCreate);
    EXPECT_EQ(readFile(outside), "untouched");
  }
  EXPECT_EQ(readFile(target), "old");
}

}  // namespace
