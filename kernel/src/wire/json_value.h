// The parsed form of a request: a tree of JSON values whose texts point into the request bytes
// (or into decoded copies when a string holds escapes), valid while the request is alive.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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

struct Member;

struct Value {
  Kind kind = Kind::Null;
  std::uint64_t unsigned_value = 0;
  std::int64_t signed_value = 0;
  double double_value = 0.0;
  // String characters, or a number's own JSON text.
  std::string_view text;
  std::vector<Value> items;
  std::vector<Member> members;

  bool is_number() const {
    return kind == Kind::Unsigned || kind == Kind::Signed || kind == Kind::Double;
  }
  // The member with this exact key, the last one when the key repeats; null when this is not an
  // object or has no such member.
  const Value* find(std::string_view key) const;
};

struct Member {
  std::string_view key;
  Value value;
};

inline const Value* Value::find(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if (it->key == key) return &it->value;
  }
  return nullptr;
}

}  // namespace tallyfern::wire
