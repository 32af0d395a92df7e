// Strict JSON reader for requests: exactly one value, surrounded only by space, tab, line feed
// or carriage return; valid UTF-8; at most 127 levels of arrays and objects.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

#include "wire/byte_buffer.h"
#include "wire/json_value.h"

namespace tallyfern::wire {

inline constexpr int kMaxNesting = 127;

// A parsed request. Values live in a few large blocks released together with the document;
// escaped strings are decoded into one buffer the document owns; string and number texts of
// plain strings point into the bytes that were parsed, so those must outlive the document.
class JsonDocument {
 public:
  JsonDocument() = default;
  // Values point into the document's own node store.
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  const Value& root() const { return root_; }

 private:
  friend class JsonReader;

  struct Block;
  struct FreeBlock {
    void operator()(Block* block) const;
  };
  using OwnedBlock = std::unique_ptr<Block, FreeBlock>;

  // A new value with every member cleared.
  Value* new_value() {
    if (next_ == end_) [[unlikely]]
      add_block();
    return new (next_++) Value{};
  }
  void add_block();

  Value root_{};
  // The newest block; each block owns the one before it.
  OwnedBlock blocks_;
  Value* next_ = nullptr;
  Value* end_ = nullptr;
  // Values in the first block; later blocks grow geometrically.
  std::size_t first_block_values_ = 0;
  std::size_t allocated_values_ = 0;
  // Decoded escaped strings, one after another; allocated at the first escape.
  OwnedBytes decoded_;
  std::size_t decoded_size_ = 0;
};

// Parses `bytes`; false when they are not one well-formed JSON value.
bool parse_json(std::string_view bytes, JsonDocument& document);

}  // namespace tallyfern::wire
