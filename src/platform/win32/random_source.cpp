/*
 * Fills byte spans from the system's preferred random generator, through one shared source that
 * holds no state.
 */
#include "platform/random_source.h"

#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <algorithm>

namespace tallyfern::platform {
namespace {

class Win32Random final : public RandomSource {
 public:
  bool fill(std::span<std::uint8_t> out) override {
    while (!out.empty()) {
      // BCryptGenRandom counts in a ULONG, so a large span goes in pieces of at most 1 GiB: 2.5
      // GiB takes three calls.
      const ULONG n = static_cast<ULONG>(std::min<std::size_t>(out.size(), 1u << 30));
      if (!BCRYPT_SUCCESS(
              BCryptGenRandom(nullptr, out.data(), n, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
        return false;
      }
      out = out.subspan(n);
    }
    return true;
  }
};

}  // namespace

RandomSource& systemRandom() {
  static Win32Random random;
  return random;
}

}  // namespace tallyfern::platform
