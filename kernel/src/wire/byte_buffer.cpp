#include "wire/byte_buffer.h"

namespace tallyfern::wire {

namespace {

char* reallocate_or_trap(char* bytes, std::size_t size) {
  auto* grown = static_cast<char*>(std::realloc(bytes, size == 0 ? 1 : size));
  // Out of memory is not a request error: stop the module rather than answer wrongly.
  if (grown == nullptr) __builtin_trap();
  return grown;
}

}  // namespace

void ByteBuffer::grow(std::size_t needed) {
  std::size_t capacity = capacity_ == 0 ? 256 : capacity_;
  while (capacity < needed) capacity *= 2;
  data_.reset(reallocate_or_trap(data_.release(), capacity));
  capacity_ = capacity;
}

OwnedBytes ByteBuffer::release() {
  OwnedBytes bytes(reallocate_or_trap(data_.release(), size_));
  size_ = 0;
  capacity_ = 0;
  return bytes;
}

}  // namespace tallyfern::wire
