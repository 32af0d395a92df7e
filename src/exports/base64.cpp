/*
 * Decodes Base64 by table lookup, four characters to three bytes, and returns nothing for input
 * that is not in its one canonical form. The output is sized up front from the length and padding,
 * then filled by whole groups and a separate padded tail. Empty text gives an empty vector.
 */
#include "exports/base64.h"

#include <array>

namespace tallyfern {
namespace {

constexpr std::array<std::int8_t, 256> makeTable() {
  std::array<std::int8_t, 256> table{};
  // '=' stays at -1 too, so padding anywhere but the end is refused.
  table.fill(-1);
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr auto kTable = makeTable();

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64Strict(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // A non-empty text has at least four characters here, so size() - 2 is in range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<std::uint8_t> out(text.size() / 4 * 3 - padding);
  const auto value = [&](std::size_t i) {
    return static_cast<std::int32_t>(kTable[static_cast<unsigned char>(text[i])]);
  };
  // Whole groups of four characters, then the last group with its padding.
  const std::size_t groups = text.size() / 4 - (padding ? 1 : 0);
  std::uint8_t* o = out.data();
  for (std::size_t g = 0; g < groups; ++g) {
    const std::size_t i = g * 4;
    const std::int32_t a = value(i), b = value(i + 1), c = value(i + 2), d = value(i + 3);
    // A single -1 from the table makes the OR negative.
    if ((a | b | c | d) < 0) return std::nullopt;
    const std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) |
                            (std::uint32_t(c) << 6) | std::uint32_t(d);
    *o++ = static_cast<std::uint8_t>(v >> 16);
    *o++ = static_cast<std::uint8_t>(v >> 8);
    *o++ = static_cast<std::uint8_t>(v);
  }
  if (padding) {
    const std::size_t i = groups * 4;
    const std::int32_t a = value(i), b = value(i + 1), c = padding == 1 ? value(i + 2) : 0;
    if ((a | b | c) < 0) return std::nullopt;
    // "TQ==" gives 19 and 16, so v is 0x4D0000 and one byte, 0x4D, comes out; "TR==" would give
    // 0x4D1000 and is refused.
    const std::uint32_t v =
        (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6);
    // Bits of the last character beyond the final byte must be zero.
    if ((padding == 2 ? v & 0xFFFF : v & 0xFF) != 0) return std::nullopt;
    *o++ = static_cast<std::uint8_t>(v >> 16);
    if (padding == 1) *o++ = static_cast<std::uint8_t>(v >> 8);
  }
  return out;
}

}  // namespace tallyfern
