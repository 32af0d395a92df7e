// What every response must be: compact strict JSON, either {"data":…,"ok":true} or
// {"error":<one of the fixed messages>,"ok":false}.
#pragma once

#include <array>
#include <string_view>

#include "wire/errors.h"
#include "wire/json_reader.h"

namespace tallyfern::testing {

// Parses the response first, so broken JSON fails early, then requires an object of two members
// and compares the raw text with the fixed frames. The raw comparison settles member order and
// spacing, which the parsed document does not show.
inline bool is_well_formed_envelope(std::string_view response) {
  wire::JsonDocument document;
  if (!wire::parse_json(response, document)) return false;
  const wire::Value& root = document.root();
  if (root.kind != wire::Kind::Object || root.count() != 2) return false;
  constexpr std::string_view kSuccessHead = "{\"data\":";
  constexpr std::string_view kSuccessTail = ",\"ok\":true}";
  if (response.starts_with(kSuccessHead)) return response.ends_with(kSuccessTail);
  namespace error = wire::error;
  constexpr std::array kMessages = {
      error::kInvalidJson,     error::kUnknownOperation,      error::kInvalidStatus,
      error::kInvalidRows,     error::kInvalidScope,          error::kInvalidCustomKind,
      error::kMissingUnits,    error::kInvalidUnit,           error::kMissingSuppliers,
      error::kInvalidSupplier, error::kInvalidSupplierFactor, error::kInvalidFactorContext};
  for (const std::string_view message : kMessages) {
    // The frame takes 23 bytes, 10 before the message and 13 after, so "Invalid JSON" gives 12 +
    // 23 = 35. The size test comes first because substr throws when its start lies past the end.
    if (response.size() == message.size() + 23 && response.substr(0, 10) == "{\"error\":\"" &&
        response.substr(10, message.size()) == message &&
        response.substr(10 + message.size()) == "\",\"ok\":false}") {
      return true;
    }
  }
  return false;
}

}  // namespace tallyfern::testing
