// SHA-256 digests as the catalogue and its cache name them: 64 lower-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

namespace tallyfern {

std::string sha256Hex(std::string_view bytes);

}  // namespace tallyfern
