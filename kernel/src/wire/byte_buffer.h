// A growing byte buffer over malloc, so that the finished response can be handed across the
// module boundary as one block that `deallocate` frees.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace tallyfern::wire {

struct FreeBytes {
  void operator()(char* bytes) const { std::free(bytes); }
};
using OwnedBytes = std::unique_ptr<char, FreeBytes>;

class ByteBuffer {
 public:
  void append(std::string_view text) {
    reserve(size_ + text.size());
    std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void push_back(char c) {
    reserve(size_ + 1);
    data_.get()[size_++] = c;
  }
  void clear() { size_ = 0; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data_.get(), size_}; }

  // Gives up the bytes, trimmed to the text's length; the buffer is empty afterwards.
  OwnedBytes release();

 private:
  void reserve(std::size_t needed) {
    if (needed > capacity_) grow(needed);
  }
  void grow(std::size_t needed);

  OwnedBytes data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tallyfern::wire
