// How operations read request members: by exact key, with a fixed reading for each kind of
// field, so that a missing or mistyped member never fails the request by itself.
#pragma once

#include <optional>
#include <string_view>

#include "wire/json_value.h"

namespace tallyfern::wire {

// The member `key` of `object`, or null (also when `object` is not an object).
inline const Value* member(const Value* object, std::string_view key) {
  return object == nullptr ? nullptr : object->find(key);
}

// The same for a literal key, compared as a constant of known length.
template <std::size_t N>
[[gnu::always_inline]] inline const Value* member(const Value* object, const char (&key)[N]) {
  return object == nullptr ? nullptr : object->find(std::string_view(key, N - 1));
}

// A string's characters; the empty text for anything else.
std::string_view as_text(const Value* value);

// A string's characters or a number's own JSON text; the empty text for anything else.
std::string_view as_quantity_text(const Value* value);

// Any number as a double.
std::optional<double> as_number(const Value* value);

// A number written without fraction or exponent and not negative.
std::optional<std::uint64_t> as_whole_number(const Value* value);

// True only for the literal true.
bool as_flag(const Value* value);

// Present with any value other than null.
inline bool is_given(const Value* value) { return value != nullptr && value->kind != Kind::Null; }

bool is_non_negative(std::optional<double> number);
bool is_positive(std::optional<double> number);

}  // namespace tallyfern::wire
