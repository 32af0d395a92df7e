// The release record as the release check reads it, strictly, against the local version.
#include <gtest/gtest.h>

#include <string>

#include "test_files.h"
#include "updates/release.h"

using tallyfern::Answer;

namespace {

// Feeds release records straight to newerRelease, without a network, and compares the answers. A
// well-formed record gives its version if that is newer than the local one and otherwise null; a
// malformed record, a malformed version in it and a malformed local version each have their own
// error text.
TEST(ReleaseDecision, ReadsTheRecordStrictly) {
  // Build metadata counts as newer: 2.1.0+build.7 beats 2.1.0. The schema number must be the
  // integer 1, so 1.0 and "1" are refused, and so is a repeated member even with equal values. The
  // long versions probe the length limit: "2.1.1-" plus 74 letters is 80 characters and is read,
  // giving null as a pre-release, while 81 characters are refused.
  const struct {
    std::string body;
    Answer expected;
  } cases[] = {
      {R"({"version":"2.1.1","schemaVersion":1})", Answer::value("2.1.1")},
      {R"({"schemaVersion":1,"version":"2.1.0+build.7"})", Answer::value("2.1.0+build.7")},
      {R"({"schemaVersion":1,"version":"2.1.0-rc.1"})", Answer::value(nullptr)},
      {R"({"schemaVersion":1,"version":"2.0.9"})", Answer::value(nullptr)},
      {R"({"schemaVersion":1})", Answer::error("Invalid version metadata")},
      {R"({"schemaVersion":1,"version":"2.1.1","schemaVersion":1})",
       Answer::error("Invalid version metadata")},
      {R"({"schemaVersion":1.0,"version":"2.1.1"})", Answer::error("Invalid version metadata")},
      {R"({"schemaVersion":-1,"version":"2.1.1"})", Answer::error("Invalid version metadata")},
      {R"({"schemaVersion":"1","version":"2.1.1"})", Answer::error("Invalid version metadata")},
      {R"({"schemaVersion":1,"version":211})", Answer::error("Invalid version metadata")},
      {R"([{"schemaVersion":1,"version":"2.1.1"}])", Answer::error("Invalid version metadata")},
      {R"({"schemaVersion":1,"version":"2.1.1"} x)", Answer::error("Invalid version metadata")},
      {R"({"schemaVersion":1,"version":"2.1.1-)" + std::string(74, 'a') + "\"}",
       Answer::value(nullptr)},
      {R"({"schemaVersion":1,"version":"2.1.1-)" + std::string(75, 'a') + "\"}",
       Answer::error("Invalid version metadata")},
      {R"({"schemaVersion":1,"version":"2.1"})", Answer::error("Invalid release version")},
      // A NUL and anything after it: refused as a whole, not read up to the NUL.
      {std::string(R"({"schemaVersion":1,"version":"2.1.1"})") + '\0' + "{\"x\":1}",
       Answer::error("Invalid version metadata")},
      {std::string(R"({"schemaVersion":1,"version":"2.1.1"})") + '\0',
       Answer::error("Invalid version metadata")},
  };
  for (const auto& c : cases) {
    // The local version may end in a newline.
    EXPECT_EQ(tallyfern::newerRelease(c.body, "2.1.0\n"), c.expected) << c.body;
  }
  EXPECT_EQ(tallyfern::newerRelease(R"({"schemaVersion":1,"version":"2.1.1"})", " 2.1.0 \n"),
            Answer::value("2.1.1"));
  // The record is valid here, so the error can only concern the two-part local version.
  EXPECT_EQ(tallyfern::newerRelease(R"({"schemaVersion":1,"version":"2.1.1"})", "2.1\n"),
            Answer::error("Invalid local version"));
}

}  // namespace
