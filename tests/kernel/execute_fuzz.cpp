// libFuzzer target: any bytes as a request must give a well-formed envelope, deterministically.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "envelope_check.h"
#include "wire/dispatch.h"

// Runs each input of acceptable size twice and aborts, which libFuzzer records as a crash, on a
// malformed envelope or when the two answers differ.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > tallyfern::wire::kMaxRequestBytes) return 0;
  const std::string_view request(reinterpret_cast<const char*>(data), size);
  tallyfern::wire::ByteBuffer first;
  tallyfern::wire::execute_request(request, first);
  if (!tallyfern::testing::is_well_formed_envelope(first.view())) std::abort();
  // A fresh buffer, so nothing of the first answer can carry over.
  tallyfern::wire::ByteBuffer second;
  tallyfern::wire::execute_request(request, second);
  if (first.view() != second.view()) std::abort();
  return 0;
}
