#include "shell/page_protocol.h"

#include "config.h"

namespace tallyfern {
namespace {

// The transport, the parser and the clone check are captured when the script runs, so that
// later page code cannot redirect calls or answers. A value that cannot be cloned (a function,
// a DOM node) would never reach the host; it is refused here with a plain error instead.
constexpr std::string_view kBridgeScriptHead = R"JS((() => {
  const post = )JS";
constexpr std::string_view kBridgeScriptTail = R"JS(;
  const parse = JSON.parse.bind(JSON);
  const clone = globalThis.structuredClone;
  const keys = Object.keys;
  const isArray = Array.isArray;
  // Strings, booleans, numbers and nothing always travel; anything else must survive a clone.
  // Top-level strings are never cloned here: an export's text is large.
  const check = (value) => {
    if (value === null || value === undefined) return;
    const type = typeof value;
    if (type === "string" || type === "boolean" || type === "number") return;
    clone(value);
  };
  const invoke = (name, args) =>
    new Promise((resolve) => {
      let text;
      try {
        text = String(name);
      } catch {
        throw "command message refused";
      }
      const message = { name: text, args: args ?? {} };
      try {
        if (typeof message.args === "object" && !isArray(message.args)) {
          for (const key of keys(message.args)) check(message.args[key]);
        } else {
          check(message.args);
        }
      } catch {
        throw `command ${text}: arguments must be plain data`;
      }
      resolve(post(message));
    }).then((text) => {
      const answer = parse(text);
      if (answer.ok) return answer.value;
      throw answer.error;
    });
  Object.defineProperty(window, "__TALLYFERN__", {
    value: Object.freeze({ platform: )JS";
constexpr std::string_view kBridgeScriptEnd = R"JS(, core: Object.freeze({ invoke }) }),
  });
})();)JS";

// The page names the system's save dialog after this: texts that name Windows appear only there.
#ifdef _WIN32
constexpr std::string_view kPlatform = R"JS("windows")JS";
#else
constexpr std::string_view kPlatform = R"JS("linux")JS";
#endif

nlohmann::json fromPage(const PageValue& value) {
  switch (value.kind()) {
    case PageValue::Kind::string:
      return value.text();
    case PageValue::Kind::boolean:
      return value.boolean();
    case PageValue::Kind::nothing:
      return nullptr;
    case PageValue::Kind::object:
    case PageValue::Kind::other:
      break;
  }
  const std::string json = value.json();
  return json.empty() ? nlohmann::json() : nlohmann::json::parse(json, nullptr, false);
}

nlohmann::json argumentsFromPage(const PageValue& args) {
  if (args.kind() != PageValue::Kind::object) return fromPage(args);
  nlohmann::json out = nlohmann::json::object();
  for (const std::string& key : args.keys()) {
    if (auto member = args.member(key)) out[key] = fromPage(*member);
  }
  return out;
}

}  // namespace

std::string bridgeScript(std::string_view post) {
  std::string script(kBridgeScriptHead);
  script += post;
  script += kBridgeScriptTail;
  script += kPlatform;
  script += kBridgeScriptEnd;
  return script;
}

std::string envelopeText(const Answer& answer) {
  const nlohmann::json envelope =
      answer.ok() ? nlohmann::json{{"ok", true}, {"value", answer.json()}}
                  : nlohmann::json{{"ok", false}, {"error", answer.errorText()}};
  return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<CommandMessage> commandMessage(const PageValue& message) {
  if (message.kind() != PageValue::Kind::object) return std::nullopt;
  const auto name = message.member("name");
  if (!name || name->kind() != PageValue::Kind::string) return std::nullopt;
  const auto args = message.member("args");
  // Taken with its length, like every string from the page: a name cut short at an embedded
  // NUL would match a command it is not.
  return CommandMessage{name->text(), args ? argumentsFromPage(*args) : nlohmann::json()};
}

bool isDocumentAddress(std::string_view uri) {
  if (!uri.starts_with(config::kStartUri)) return false;
  const std::string_view rest = uri.substr(config::kStartUri.size());
  return rest.empty() || rest.front() == '#';
}

}  // namespace tallyfern
