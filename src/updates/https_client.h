// The host's HTTPS client: GET with an Accept header, 3 s to connect, 10 s in all, no
// redirects, a cap on the body. Certificates are verified against the system store unless the
// endpoint names its own authority (tests do). It answers the kind of a failure; each command
// turns the kind into its own text.
#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

namespace tallyfern {

// The client library's process-wide state: set up once in main, before any thread that may
// send a request starts, and torn down after they have ended.
class HttpsLibrary {
 public:
  HttpsLibrary();
  ~HttpsLibrary();
  HttpsLibrary(const HttpsLibrary&) = delete;
  HttpsLibrary& operator=(const HttpsLibrary&) = delete;
  bool ready() const { return ready_; }

 private:
  bool ready_;
};

struct HttpsEndpoint {
  std::string url;
  std::string caFile;  // empty: the system's trusted authorities
};

enum class HttpsFailureKind {
  cannotStart,       // the request could not be set up
  noConnection,      // no connection (refused, unreachable, name not found)
  tls,               // the TLS handshake or the certificate failed
  timedOut,          // no response within the time-outs
  redirectRefused,   // the server answered with a redirect, which is never followed
  httpStatus,        // any other status outside 200-299
  declaredTooLarge,  // the server declared a body longer than the cap
  incomplete,        // the body broke off after the headers (or the time ran out during it)
  tooLarge,          // more body bytes arrived than the cap
  cancelled,         // the host is shutting down
};

struct HttpsFailure {
  HttpsFailureKind kind;
  long status = 0;  // the HTTP status, for redirectRefused and httpStatus
  bool operator==(const HttpsFailure&) const = default;
};

std::variant<std::string, HttpsFailure> httpsGet(const HttpsEndpoint& endpoint,
                                                 std::size_t maxBodyBytes,
                                                 std::string_view accept = "application/json",
                                                 std::stop_token cancel = {});

}  // namespace tallyfern
