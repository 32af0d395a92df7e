// Replays the fuzz corpus and every kept crash input natively: each must answer with a
// well-formed envelope.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "envelope_check.h"
#include "kernel_test_support.h"

namespace tallyfern::testing {
namespace {

// Feeds each non-empty regular file of two folders through respond and the envelope check, naming
// the file on failure. A folder that does not exist is skipped, so a second test checks the
// checker itself.
TEST(CorpusReplay, EveryInputGivesAWellFormedEnvelope) {
  int replayed = 0;
  for (const char* folder : {KERNEL_FUZZ_CORPUS, KERNEL_FUZZ_REGRESSIONS}) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
      if (!file.is_regular_file()) continue;
      std::ifstream in(file.path(), std::ios::binary);
      const std::string request((std::istreambuf_iterator<char>(in)), {});
      if (request.empty()) continue;
      EXPECT_TRUE(is_well_formed_envelope(respond(request))) << file.path();
      ++replayed;
    }
  }
  // Without this, two missing or empty folders would pass unnoticed.
  EXPECT_GT(replayed, 0);
}

// A good envelope of either form passes; the refused ones have an unlisted message, swapped
// members, a space between members and a broken literal inside an otherwise correct frame.
TEST(EnvelopeCheck, RejectsWhatTheKernelMustNeverSend) {
  EXPECT_TRUE(is_well_formed_envelope(R"({"data":null,"ok":true})"));
  EXPECT_TRUE(is_well_formed_envelope(R"({"error":"Invalid JSON","ok":false})"));
  EXPECT_FALSE(is_well_formed_envelope(R"({"error":"Something else","ok":false})"));
  EXPECT_FALSE(is_well_formed_envelope(R"({"ok":true,"data":null})"));
  EXPECT_FALSE(is_well_formed_envelope(R"({"data":null, "ok":true})"));
  EXPECT_FALSE(is_well_formed_envelope(R"({"data":nul,"ok":true})"));
}

}  // namespace
}  // namespace tallyfern::testing
