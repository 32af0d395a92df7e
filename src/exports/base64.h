// Strict RFC 4648 Base64 (standard alphabet, padding required, no stray characters, zero
// trailing bits): a request either decodes exactly or is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tallyfern {

std::optional<std::vector<std::uint8_t>> decodeBase64Strict(std::string_view text);

}  // namespace tallyfern
