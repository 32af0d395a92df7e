#include "wire/quantity.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdint>

namespace tallyfern::wire {

namespace {

bool is_white_space(std::uint32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

// Decodes the code point of the sequence starting at `text[i]`; returns its length, or 0 for a
// byte that does not start a complete sequence. Texts come from the JSON reader, so they are
// valid UTF-8 already.
std::size_t decode_at(std::string_view text, std::size_t i, std::uint32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (i + length > text.size()) return 0;
  cp = length == 1   ? lead
       : length == 2 ? (lead & 0x1F)
       : length == 3 ? (lead & 0x0F)
                     : (lead & 0x07);
  for (std::size_t k = 1; k < length; ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  }
  return length;
}

// Length of the white-space character that ends just before `end`, or 0.
std::size_t white_space_before(std::string_view text, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80 &&
         end - start < 3) {
    --start;
  }
  if (start == 0) return 0;
  --start;
  std::uint32_t cp = 0;
  const std::size_t length = decode_at(text, start, cp);
  return length == end - start && is_white_space(cp) ? length : 0;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view strip_white_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::uint32_t cp = 0;
    const std::size_t length = decode_at(text, begin, cp);
    if (length == 0 || !is_white_space(cp)) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    const std::size_t length = white_space_before(text, end);
    if (length == 0) break;
    end -= length;
  }
  return text.substr(begin, end - begin);
}

std::optional<double> parse_quantity(std::string_view text) {
  const std::string_view stripped = strip_white_space(text);
  if (stripped.empty()) return std::nullopt;
  std::size_t i = 0;
  const std::size_t n = stripped.size();
  bool comma_seen = false;
  auto at = [&](std::size_t k) { return stripped[k]; };
  // Grammar: digits, optional fraction after "." (or the first ","), optional exponent.
  while (i < n && is_digit(at(i))) ++i;
  if (i == 0) return std::nullopt;
  if (i < n && (at(i) == '.' || at(i) == ',')) {
    comma_seen = at(i) == ',';
    ++i;
    const std::size_t fraction = i;
    while (i < n && is_digit(at(i))) ++i;
    if (i == fraction) return std::nullopt;
  }
  if (i < n && (at(i) == 'e' || at(i) == 'E')) {
    ++i;
    if (i < n && (at(i) == '+' || at(i) == '-')) ++i;
    const std::size_t exponent = i;
    while (i < n && is_digit(at(i))) ++i;
    if (i == exponent) return std::nullopt;
  }
  if (i != n) return std::nullopt;

  double value = 0.0;
  const char* first = stripped.data();
  const char* last = first + n;
  fast_float::from_chars_result result;
  if (comma_seen) {
    // The decimal comma is the only character that differs from the reader's format.
    fast_float::parse_options options(fast_float::chars_format::general, ',');
    result = fast_float::from_chars_advanced(first, last, value, options);
  } else {
    result = fast_float::from_chars(first, last, value);
  }
  if (result.ptr != last) return std::nullopt;
  if (!std::isfinite(value) || value < 0.0 || value > kMaxQuantity) return std::nullopt;
  return value;
}

}  // namespace tallyfern::wire
