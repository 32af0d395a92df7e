// The host's HTTPS client: GET with an Accept header, 3 s to connect, 10 s in all, no
// redirects, a cap on the body. Certificates are verified against the system store unless the
// endpoint names its own authority (tests do).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace tallyfern {

struct HttpsEndpoint {
  std::string url;
  std::string caFile;  // empty: the system's trusted authorities
};

struct HttpsFailure {
  std::string text;
  bool operator==(const HttpsFailure&) const = default;
};

// The body, or one of "Connection unavailable", "Server unavailable", "Update unavailable",
// "Incomplete response", "Response too large".
std::variant<std::string, HttpsFailure> httpsGet(const HttpsEndpoint& endpoint,
                                                 std::size_t maxBodyBytes,
                                                 std::string_view accept = "application/json");

}  // namespace tallyfern
