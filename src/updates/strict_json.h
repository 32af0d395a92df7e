// JSON parsing that refuses an object with a repeated member (the usual parsers keep the last)
// and any text holding a NUL byte.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tallyfern {

std::optional<nlohmann::json> parseJsonWithoutRepeatedMembers(std::string_view text);

}  // namespace tallyfern
