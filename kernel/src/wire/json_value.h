// The parsed form of a request: JSON values whose texts point into the request bytes (or into
// decoded copies when a string holds escapes); a container links its children in document
// order. Valid while the request and its document are alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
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
  Kind kind;
  // Number of items (array) or members (object).
  std::uint32_t count;
  union {
    std::uint64_t unsigned_value;
    std::int64_t signed_value;
  };
  // Every number converted to a double.
  double double_value;
  // The key of an object member.
  std::string_view key;
  // String characters, or a number's own JSON text.
  std::string_view text;
  const Value* first_child;
  const Value* next_sibling;

  bool is_number() const {
    return kind == Kind::Unsigned || kind == Kind::Signed || kind == Kind::Double;
  }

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
  Children items() const { return Children(first_child); }

  // The child at `index`, or null past the end.
  const Value* item(std::size_t index) const {
    const Value* at = first_child;
    for (; at != nullptr && index > 0; --index) at = at->next_sibling;
    return at;
  }

  // The member with this exact key, the last one when the key repeats; null when this is not an
  // object or has no such member.
  const Value* find(std::string_view name) const {
    if (kind != Kind::Object) return nullptr;
    const Value* found = nullptr;
    for (const Value* at = first_child; at != nullptr; at = at->next_sibling) {
      if (at->key == name) found = at;
    }
    return found;
  }
};

}  // namespace tallyfern::wire
