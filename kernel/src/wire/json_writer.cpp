/*
 * Appends JSON numbers and strings to a buffer the caller owns. Doubles are first turned into
 * shortest round-trip digits plus a decimal exponent, then laid out again by hand, while text is
 * copied in runs broken only at bytes that need an escape. JsonWriter's key, string and number
 * calls end up in these two functions, which keep no state between calls.
 */
#include "wire/json_writer.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tallyfern::wire {

void write_number(ByteBuffer& out, double value) {
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  // Negative zero compares equal too, so it loses its sign here.
  if (value == 0.0) {
    out.append("0.0");
    return;
  }
  char scientific[32];
  const auto result = std::to_chars(scientific, scientific + sizeof scientific, std::abs(value),
                                    std::chars_format::scientific);
  // Split "d.ddde+XX" into its significant digits and decimal exponent.
  char digits[24];
  // Shortest digits of a double number at most 17, so they fit the array.
  int count = 0;
  const char* c = scientific;
  for (; c != result.ptr && *c != 'e'; ++c) {
    if (*c != '.') digits[count++] = *c;
  }
  int exponent = 0;
  // from_chars rejects a leading plus but accepts a minus, so only the plus is skipped.
  std::from_chars(c + (*(c + 1) == '+' ? 2 : 1), result.ptr, exponent);

  if (value < 0) out.push_back('-');
  const std::string_view all(digits, count);
  if (exponent >= -5 && exponent <= 15) {
    if (exponent >= 0) {
      const int whole = exponent + 1;
      // 1500 gives digits "15" and exponent 3: whole is 4, two zeros are added, and the result is
      // "1500.0".
      if (count <= whole) {
        out.append(all);
        for (int i = count; i < whole; ++i) out.push_back('0');
        out.append(".0");
      } else {
        out.append(all.substr(0, whole));
        out.push_back('.');
        out.append(all.substr(whole));
      }
    } else {
      out.append("0.");
      // 0.00012 has digits "12" and exponent -4, so three zeros go between the point and the
      // digits.
      for (int i = 0; i < -exponent - 1; ++i) out.push_back('0');
      out.append(all);
    }
    return;
  }
  out.push_back(digits[0]);
  if (count > 1) {
    out.push_back('.');
    out.append(all.substr(1));
  }
  out.push_back('e');
  out.push_back(exponent < 0 ? '-' : '+');
  char exponent_text[8];
  const auto written =
      std::to_chars(exponent_text, exponent_text + sizeof exponent_text, std::abs(exponent));
  out.append(std::string_view(exponent_text, written.ptr - exponent_text));
}

void write_string(ByteBuffer& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t plain_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, so that UTF-8 bytes of 0x80 and above are not negative and mistaken for controls.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.substr(plain_start, i - plain_start));
    plain_start = i + 1;
    out.push_back('\\');
    switch (c) {
      case '"':
        out.push_back('"');
        break;
      case '\\':
        out.push_back('\\');
        break;
      case '\b':
        out.push_back('b');
        break;
      case '\t':
        out.push_back('t');
        break;
      case '\n':
        out.push_back('n');
        break;
      case '\f':
        out.push_back('f');
        break;
      case '\r':
        out.push_back('r');
        break;
      default:
        out.append("u00");
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
  }
  // The run after the last escape, or the whole text if nothing was escaped.
  out.append(text.substr(plain_start));
  out.push_back('"');
}

void JsonWriter::count(std::uint64_t value) {
  char text[24];
  const auto written = std::to_chars(text, text + sizeof text, value);
  out_.append(std::string_view(text, written.ptr - text));
}

}  // namespace tallyfern::wire
