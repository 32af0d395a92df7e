// Compact JSON writer for responses. Callers write object members in ascending byte order of
// their keys; numbers use the shortest round-trip digits in the kernel's fixed layout.
#pragma once

#include <cstdint>
#include <string_view>

#include "wire/byte_buffer.h"

namespace tallyfern::wire {

// Appends `value` in the response number format: plain notation with at least one fractional
// digit from 1e-5 up to 1e16, scientific otherwise, null when not finite.
void write_number(ByteBuffer& out, double value);

// Appends `text` as a JSON string with minimal escaping.
void write_string(ByteBuffer& out, std::string_view text);

class JsonWriter {
 public:
  explicit JsonWriter(ByteBuffer& out) : out_(out) {}

  void begin_object() {
    out_.push_back('{');
    first_ = true;
  }
  void end_object() {
    out_.push_back('}');
    first_ = false;
  }
  void key(std::string_view name) {
    if (!first_) out_.push_back(',');
    first_ = false;
    write_string(out_, name);
    out_.push_back(':');
  }
  void number(double value) { write_number(out_, value); }
  void count(std::uint64_t value);
  void string(std::string_view text) { write_string(out_, text); }
  void null() { out_.append("null"); }
  void boolean(bool value) { out_.append(value ? "true" : "false"); }

 private:
  ByteBuffer& out_;
  bool first_ = true;
};

}  // namespace tallyfern::wire
