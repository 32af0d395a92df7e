// Replaces the C++ runtime pieces that would otherwise pull the C library's stdio (and with it
// module imports) into the WebAssembly build: allocation failure and library aborts trap.
#include <__verbose_abort>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
  void* bytes = std::malloc(size == 0 ? 1 : size);
  if (bytes == nullptr) __builtin_trap();
  return bytes;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* bytes) noexcept { std::free(bytes); }
void operator delete[](void* bytes) noexcept { std::free(bytes); }
void operator delete(void* bytes, std::size_t) noexcept { std::free(bytes); }
void operator delete[](void* bytes, std::size_t) noexcept { std::free(bytes); }

// Declared by libc++ itself, inside its versioned namespace.
_LIBCPP_BEGIN_NAMESPACE_STD
void __libcpp_verbose_abort(const char*, ...) { __builtin_trap(); }
_LIBCPP_END_NAMESPACE_STD

// The C library's allocator takes memory from sbrk as it needs it, a few pages at a time, and
// every growth of the linear memory is costly in the engine: a large request used to grow it
// thousands of times. This sbrk grows the memory geometrically instead (by at least half its
// size, at most 16 MiB beyond what is needed at a time) and hands out the reserve; the break
// starts at the end of the initial memory, as the library's own sbrk does.
extern "C" void* sbrk(std::intptr_t increment) {
  constexpr std::uintptr_t kPage = 65536;
  constexpr std::uintptr_t kMaxExtraPages = 256;
  static std::uintptr_t brk = 0;
  if (brk == 0) brk = __builtin_wasm_memory_size(0) * kPage;
  // Memory never shrinks.
  if (increment < 0) __builtin_trap();
  const std::uintptr_t old_brk = brk;
  const auto wanted = static_cast<std::uintptr_t>(increment);
  if (wanted > UINTPTR_MAX - old_brk) {
    errno = ENOMEM;
    return reinterpret_cast<void*>(-1);
  }
  const std::uintptr_t new_brk = old_brk + wanted;
  const std::uintptr_t pages = __builtin_wasm_memory_size(0);
  if (new_brk > pages * kPage) {
    const std::uintptr_t needed = (new_brk - pages * kPage + kPage - 1) / kPage;
    const std::uintptr_t extra = std::min(pages / 2, kMaxExtraPages);
    if (__builtin_wasm_memory_grow(0, needed + extra) == SIZE_MAX &&
        __builtin_wasm_memory_grow(0, needed) == SIZE_MAX) {
      errno = ENOMEM;
      return reinterpret_cast<void*>(-1);
    }
  }
  brk = new_brk;
  return reinterpret_cast<void*>(old_brk);
}
