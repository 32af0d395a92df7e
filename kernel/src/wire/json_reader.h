// Strict JSON reader for requests: exactly one value, surrounded only by space, tab, line feed
// or carriage return; valid UTF-8; at most 127 levels of arrays and objects.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "wire/json_value.h"

namespace tallyfern::wire {

inline constexpr int kMaxNesting = 127;

// A parsed request. Keeps the decoded copies of escaped strings alive; string and number texts
// of plain strings point into the bytes that were parsed, so those must outlive the document.
class JsonDocument {
 public:
  JsonDocument() = default;
  // Values point into the document's own node store.
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  const Value& root() const { return root_; }

 private:
  friend class JsonReader;
  // A new value with every member cleared, from blocks that never move.
  Value* new_value();

  static constexpr std::size_t kBlockValues = 128;
  // Raw storage: a value is constructed only when it is handed out.
  struct Block {
    alignas(Value) std::byte bytes[sizeof(Value) * kBlockValues];
  };

  Value root_{};
  std::vector<std::unique_ptr<Block>> blocks_;
  std::size_t used_in_block_ = 0;
  std::vector<std::vector<char>> decoded_;
};

// Parses `bytes`; false when they are not one well-formed JSON value.
bool parse_json(std::string_view bytes, JsonDocument& document);

}  // namespace tallyfern::wire
