// One request in, one response envelope out.
#pragma once

#include <string_view>

#include "wire/byte_buffer.h"

namespace tallyfern::wire {

inline constexpr std::size_t kMaxRequestBytes = 8'000'000;

// Parses `request`, runs its operation and writes the success or failure envelope into
// `response` (which is cleared first).
void execute_request(std::string_view request, ByteBuffer& response);

}  // namespace tallyfern::wire
