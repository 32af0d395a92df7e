/*
 * Reads optional request members without failing: a null pointer or a value of the wrong kind
 * yields an empty result, which the caller must check.
 */
#include "wire/members.h"

#include <cmath>

namespace tallyfern::wire {

std::string_view as_text(const Value* value) {
  return value != nullptr && value->kind == Kind::String ? value->text : std::string_view{};
}

// A number keeps its spelling from the request, so 1.10 stays "1.10".
std::string_view as_quantity_text(const Value* value) {
  if (value == nullptr) return {};
  return value->kind == Kind::String || value->is_number() ? value->text : std::string_view{};
}

std::optional<double> as_number(const Value* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->number();
}

// The reader stores 5 as Unsigned but 5.0, -0 and integers beyond 64 bits as Double, so those give
// nothing.
std::optional<std::uint64_t> as_whole_number(const Value* value) {
  if (value == nullptr || value->kind != Kind::Unsigned) return std::nullopt;
  return value->unsigned_value;
}

bool as_flag(const Value* value) { return value != nullptr && value->kind == Kind::True; }

// An absent number fails the test, while negative zero passes.
bool is_non_negative(std::optional<double> number) {
  return number.has_value() && std::isfinite(*number) && *number >= 0.0;
}

bool is_positive(std::optional<double> number) {
  return number.has_value() && std::isfinite(*number) && *number > 0.0;
}

}  // namespace tallyfern::wire
