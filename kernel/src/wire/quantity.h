// Quantity texts typed by users: "1,5", "1.5", "2e3" and the like, from 0 to 1e15.
#pragma once

#include <optional>
#include <string_view>

namespace tallyfern::wire {

inline constexpr double kMaxQuantity = 1e15;

// `text` without leading and trailing characters of the Unicode White_Space property.
std::string_view strip_white_space(std::string_view text);

// True when `text` holds nothing but white space.
inline bool is_blank(std::string_view text) { return strip_white_space(text).empty(); }

// The quantity in `text`, or nothing when it is not a plain decimal number between 0 and 1e15.
// The first comma counts as the decimal point.
std::optional<double> parse_quantity(std::string_view text);

}  // namespace tallyfern::wire
