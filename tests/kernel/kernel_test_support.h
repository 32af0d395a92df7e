// Runs requests through the native kernel and reads the responses back.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "wire/dispatch.h"
#include "wire/json_reader.h"
#include "wire/members.h"

namespace tallyfern::testing {

inline std::string respond(std::string_view request) {
  wire::ByteBuffer response;
  wire::execute_request(request, response);
  return std::string(response.view());
}

// The response parsed, with shortcuts to the envelope's members.
struct Response {
  std::string text;
  wire::JsonDocument document;

  explicit Response(std::string_view request) : text(respond(request)) {
    EXPECT_TRUE(wire::parse_json(text, document)) << text;
  }
  bool ok() const { return document.root().find("ok")->kind == wire::Kind::True; }
  std::string error() const { return std::string(wire::as_text(document.root().find("error"))); }
  const wire::Value* data() const { return document.root().find("data"); }
  std::string status() const { return std::string(wire::as_text(wire::member(data(), "status"))); }
  std::optional<double> number(std::string_view key) const {
    return wire::as_number(wire::member(data(), key));
  }
  const wire::Value* field(std::string_view key) const { return wire::member(data(), key); }
};

// Relative agreement to ten significant digits, the precision of the published worked values.
inline ::testing::AssertionResult near_ten_digits(std::optional<double> actual, double expected) {
  if (!actual) return ::testing::AssertionFailure() << "no number";
  const double scale = std::max(std::abs(expected), 1e-300);
  if (std::abs(*actual - expected) / scale <= 5e-10) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << *actual << " differs from " << expected;
}

}  // namespace tallyfern::testing
