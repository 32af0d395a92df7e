// The outcome of one command: a JSON value, or one plain English error text.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace tallyfern {

class Answer {
 public:
  static Answer value(nlohmann::json v) { return Answer(true, std::move(v), {}); }
  static Answer error(std::string text) { return Answer(false, nullptr, std::move(text)); }

  bool ok() const { return ok_; }
  const nlohmann::json& json() const { return value_; }
  const std::string& errorText() const { return error_; }

  bool operator==(const Answer&) const = default;

 private:
  Answer(bool ok, nlohmann::json v, std::string e)
      : ok_(ok), value_(std::move(v)), error_(std::move(e)) {}
  bool ok_;
  nlohmann::json value_;
  std::string error_;
};

}  // namespace tallyfern
