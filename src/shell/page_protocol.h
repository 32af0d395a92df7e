// The page side of the command transport, the same for every backend: the bridge script each
// backend injects into the document, the answer envelope, how a message from the page becomes
// a command, and which address may send commands.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/answer.h"

namespace tallyfern {

// The page global `__TALLYFERN__.core.invoke(name, args)`, defined before any script of the
// document runs. `post` is a script expression for a function that hands one message
// {name, args} to the host and returns the answer envelope's text (or a promise of it).
std::string bridgeScript(std::string_view post);

// {"ok": true, "value": ...} or {"ok": false, "error": "..."}; text that is not UTF-8 is
// replaced, never refused, so that every answer reaches the page.
std::string envelopeText(const Answer& answer);

// A value received from the page, as the backend's script engine holds it.
class PageValue {
 public:
  enum class Kind { string, boolean, nothing, object, other };
  virtual ~PageValue() = default;
  virtual Kind kind() const = 0;
  // A string with its full length: an embedded NUL must shorten nothing.
  virtual std::string text() const = 0;
  virtual bool boolean() const = 0;
  // An object's own enumerable keys, and one member.
  virtual std::vector<std::string> keys() const = 0;
  virtual std::unique_ptr<PageValue> member(const std::string& key) const = 0;
  // Any other value as JSON text; empty when it has none.
  virtual std::string json() const = 0;
};

struct CommandMessage {
  std::string name;
  nlohmann::json arguments;
};

inline constexpr std::string_view kMessageRefused = "command message refused";

// The command that a message {name: string, args} asks for, or nothing. Only the top level of
// the arguments is taken apart (strings without a JSON round trip: an export's text is large);
// the argument decoding of the command bridge judges the rest.
std::optional<CommandMessage> commandMessage(const PageValue& message);

// The embedded document's own address, optionally with a fragment: the only page that may send
// commands and the only place the window may navigate to.
bool isDocumentAddress(std::string_view uri);

}  // namespace tallyfern
