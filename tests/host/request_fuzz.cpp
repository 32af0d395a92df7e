// libFuzzer target over everything the host reads from the page or the network: the save
// request checks, strict Base64, the release record and SemVer. Besides crashes it checks that
// strict Base64 is canonical: whatever decodes re-encodes to exactly the same text.
#include <cstdlib>
#include <string_view>

#include "exports/base64.h"
#include "exports/export_format.h"
#include "exports/utf8.h"
#include "test_files.h"
#include "updates/release.h"
#include "updates/semver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  const std::string_view name = input.substr(0, split);
  const std::string_view text = split == input.npos ? std::string_view{} : input.substr(split + 1);
  (void)tallyfern::checkExport(name, text);

  if (const auto decoded = tallyfern::decodeBase64Strict(input)) {
    const std::string bytes(decoded->begin(), decoded->end());
    if (base64(bytes) != input) std::abort();
  }
  (void)tallyfern::isValidUtf8(input);
  (void)tallyfern::newerRelease(input, "2.1.0\n");
  if (const auto version = tallyfern::SemVer::parse(input)) {
    if ((*version <=> *version) != 0) std::abort();
  }
  return 0;
}
