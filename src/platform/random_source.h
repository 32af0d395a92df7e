// The system's cryptographic random source.
#pragma once

#include <cstdint>
#include <span>

namespace tallyfern::platform {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Fills `out` completely, or fails.
  virtual bool fill(std::span<std::uint8_t> out) = 0;
};

RandomSource& systemRandom();

}  // namespace tallyfern::platform
