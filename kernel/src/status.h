// The status vocabulary shared by rows, categories and results.
#pragma once

#include <string_view>

#include "wire/json_writer.h"
#include "wire/text.h"

namespace tallyfern {

namespace status {
inline constexpr std::string_view kUnknown = "unknown";
inline constexpr std::string_view kEntered = "entered";
inline constexpr std::string_view kNotApplicable = "na";
inline constexpr std::string_view kIncluded = "included";
inline constexpr std::string_view kInvalid = "invalid";
inline constexpr std::string_view kMissingFactor = "missingFactor";
inline constexpr std::string_view kMissingDensity = "missingDensity";
}  // namespace status

// The statuses a caller may send: "unknown", "entered" or "na", compared exactly.
inline bool is_input_status(std::string_view text) {
  return wire::same_text(text, status::kUnknown) || wire::same_text(text, status::kEntered) ||
         wire::same_text(text, status::kNotApplicable);
}

// Writes the result that carries nothing but a status.
inline void write_status_only(wire::JsonWriter& data, std::string_view status) {
  data.begin_object();
  data.key("status");
  data.string(status);
  data.end_object();
}

}  // namespace tallyfern
