// Byte equality of texts, written out: the WebAssembly target does not expand memcmp inline, so
// every std::string_view comparison would otherwise be a call, even against a short constant.
#pragma once

#include <cstddef>
#include <string_view>

namespace tallyfern::wire {

[[gnu::always_inline]] inline bool same_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

[[gnu::always_inline]] inline bool starts_with_text(std::string_view text,
                                                    std::string_view prefix) {
  return text.size() >= prefix.size() && same_text(text.substr(0, prefix.size()), prefix);
}

[[gnu::always_inline]] inline bool ends_with_text(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         same_text(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace tallyfern::wire
