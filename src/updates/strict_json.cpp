#include "updates/strict_json.h"

#include <set>
#include <string>
#include <vector>

namespace tallyfern {

std::optional<nlohmann::json> parseJsonWithoutRepeatedMembers(std::string_view text) {
  using nlohmann::json;
  // No NUL byte can stand in JSON text; refused before parsing, which could stop at it.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  // One key set per open object; a container that is not an object gets an unused entry.
  std::vector<std::set<std::string>> open;
  bool repeated = false;
  auto check = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        open.emplace_back();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!open.empty()) open.pop_back();
        break;
      case json::parse_event_t::key:
        if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second) {
          repeated = true;
        }
        break;
      case json::parse_event_t::value:
        break;
    }
    return true;
  };
  json value = json::parse(text.begin(), text.end(), check, false);
  if (value.is_discarded() || repeated) return std::nullopt;
  return value;
}

}  // namespace tallyfern
