// The parsed form of a request: JSON values whose texts point into the request bytes (or into
// decoded copies when a string holds escapes) and whose children sit contiguously in the
// document's node store; valid while the request and its document are alive.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tallyfern::wire {

enum class Kind : std::uint8_t {
  Null,
  False,
  True,
  Unsigned,
  Signed,
  Double,
  String,
  Array,
  Object
};

struct Value {
  Kind kind = Kind::Null;
  // Number of items (array) or members (object).
  std::uint32_t count = 0;
  // Position of the first child in the node store while parsing.
  std::uint32_t first = 0;
  union {
    std::uint64_t unsigned_value = 0;
    std::int64_t signed_value;
  };
  // Every number converted to a double.
  double double_value = 0.0;
  // The key of an object member.
  std::string_view key;
  // String characters, or a number's own JSON text.
  std::string_view text;
  const Value* children = nullptr;

  bool is_number() const {
    return kind == Kind::Unsigned || kind == Kind::Signed || kind == Kind::Double;
  }
  // Array items or object members (each carrying its key), in document order.
  std::span<const Value> items() const { return {children, count}; }

  // The member with this exact key, the last one when the key repeats; null when this is not an
  // object or has no such member.
  const Value* find(std::string_view name) const {
    if (kind != Kind::Object) return nullptr;
    for (std::uint32_t i = count; i > 0; --i) {
      if (children[i - 1].key == name) return &children[i - 1];
    }
    return nullptr;
  }
};

}  // namespace tallyfern::wire
