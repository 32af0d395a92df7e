// The parsed form of a request: JSON values whose texts point into the request bytes (or into
// decoded copies when a string holds escapes); a container links its children in document
// order. Valid while the request and its document are alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "wire/text.h"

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

// Kept small (32 bytes in the 32-bit module): a request of small values holds millions.
struct Value {
  Kind kind;
  const Value* next_sibling;
  // The key of an object member.
  std::string_view key;
  // String characters, or a number's own JSON text.
  std::string_view text;
  union {
    std::uint64_t unsigned_value;  // Kind::Unsigned
    std::int64_t signed_value;     // Kind::Signed
    double double_value;           // Kind::Double
    struct {
      const Value* first;
      // Number of items (array) or members (object).
      std::uint32_t count;
    } children;  // Kind::Array, Kind::Object
  };

  bool is_number() const {
    return kind == Kind::Unsigned || kind == Kind::Signed || kind == Kind::Double;
  }

  // Any number converted to a double; meaningless for other kinds.
  double number() const {
    if (kind == Kind::Unsigned) return static_cast<double>(unsigned_value);
    if (kind == Kind::Signed) return static_cast<double>(signed_value);
    return double_value;
  }

  bool is_container() const { return kind == Kind::Array || kind == Kind::Object; }

  // Number of items or members; 0 for anything else.
  std::uint32_t count() const { return is_container() ? children.count : 0; }

  // Array items or object members (each carrying its key), in document order.
  class Children {
   public:
    class iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = Value;
      using difference_type = std::ptrdiff_t;
      using pointer = const Value*;
      using reference = const Value&;
      explicit iterator(const Value* at = nullptr) : at_(at) {}
      const Value& operator*() const { return *at_; }
      const Value* operator->() const { return at_; }
      iterator& operator++() {
        at_ = at_->next_sibling;
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++*this;
        return before;
      }
      bool operator==(const iterator&) const = default;

     private:
      const Value* at_;
    };
    explicit Children(const Value* first) : first_(first) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(); }

   private:
    const Value* first_;
  };
  Children items() const { return Children(first_child()); }

  // The child at `index`, or null past the end.
  const Value* item(std::size_t index) const {
    const Value* at = first_child();
    for (; at != nullptr && index > 0; --index) at = at->next_sibling;
    return at;
  }

  // The member with this exact key, the last one when the key repeats; null when this is not an
  // object or has no such member.
  [[gnu::always_inline]] const Value* find(std::string_view name) const {
    if (kind != Kind::Object) return nullptr;
    const Value* found = nullptr;
    for (const Value* at = children.first; at != nullptr; at = at->next_sibling) {
      if (same_text(at->key, name)) found = at;
    }
    return found;
  }

 private:
  const Value* first_child() const { return is_container() ? children.first : nullptr; }
};

}  // namespace tallyfern::wire
