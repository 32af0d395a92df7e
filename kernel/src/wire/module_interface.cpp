// The WebAssembly module's C boundary: buffers the host fills and reads, and the one entry
// point. Addresses and lengths are 32-bit offsets into the linear memory. Nothing here throws;
// a failed allocation traps.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "wire/dispatch.h"

namespace {

std::uint32_t address_of(const void* bytes) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(bytes));
}

void* pointer_to(std::uint32_t address) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

}  // namespace

extern "C" {

__attribute__((export_name("allocate"))) std::uint32_t allocate(std::uint32_t size) {
  if (size == 0 || size > tallyfern::wire::kMaxRequestBytes) return 0;
  void* bytes = std::calloc(size, 1);
  if (bytes == nullptr) __builtin_trap();
  return address_of(bytes);
}

__attribute__((export_name("deallocate"))) void deallocate(std::uint32_t ptr, std::uint32_t len) {
  if (ptr == 0 || len == 0) return;
  std::free(pointer_to(ptr));
}

__attribute__((export_name("execute"))) std::uint64_t execute(std::uint32_t ptr,
                                                              std::uint32_t len) {
  if (ptr == 0 || len == 0 || len > tallyfern::wire::kMaxRequestBytes) return 0;
  const std::string_view request(static_cast<const char*>(pointer_to(ptr)), len);
  tallyfern::wire::ByteBuffer response;
  tallyfern::wire::execute_request(request, response);
  const auto size = static_cast<std::uint32_t>(response.size());
  const std::uint32_t address = address_of(response.release().release());
  return (static_cast<std::uint64_t>(address) << 32) | size;
}

}  // extern "C"
