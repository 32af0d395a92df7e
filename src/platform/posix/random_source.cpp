#include "platform/random_source.h"

#include <unistd.h>
#if defined(__APPLE__)
#include <sys/random.h>
#endif

#include <algorithm>

namespace tallyfern::platform {
namespace {

class PosixRandom final : public RandomSource {
 public:
  bool fill(std::span<std::uint8_t> out) override {
    // getentropy serves at most 256 bytes a call and never returns fewer than asked.
    while (!out.empty()) {
      const std::size_t n = std::min<std::size_t>(out.size(), 256);
      if (::getentropy(out.data(), n) != 0) return false;
      out = out.subspan(n);
    }
    return true;
  }
};

}  // namespace

RandomSource& systemRandom() {
  static PosixRandom random;
  return random;
}

}  // namespace tallyfern::platform
