// Small helpers to build save requests: Base64 encoding and files read back from disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

// Turns byte strings into the forms the tests need: padded Base64 text, whole files written and
// read in binary, and a tiny archive assembled byte by byte. The encoder packs three bytes into a
// 24-bit number, cuts it into four 6-bit indexes, then pads a remainder of one or two bytes. Empty
// input gives empty text.
inline std::string base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) |
                            std::uint8_t(bytes[i + 2]);
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63],
            kAlphabet[v & 63]};
  }
  // One byte left: "M" is 0x4D, shifted to 0x4D0000, which gives indexes 19 and 16 and the text
  // TQ==.
  if (bytes.size() - i == 1) {
    const std::uint32_t v = std::uint8_t(bytes[i]) << 16;
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
  } else if (bytes.size() - i == 2) {
    const std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
  }
  return out;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  // A file that cannot be opened gives an empty string.
  return s.str();
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A minimal ZIP archive: one local file header and an end record, optionally with a comment.
inline std::string workbook(std::size_t padding = 0, std::string_view comment = "") {
  std::string zip = "PK\x03\x04";
  // With the four signature bytes these 26 zeros make up the 30-byte fixed header.
  zip += std::string(26 + padding, '\0');
  std::string end = std::string("PK\x05\x06", 4) + std::string(16, '\0');
  // The comment length is stored low byte first: 300 becomes 0x2C, 0x01.
  end += char(comment.size() & 0xFF);
  end += char(comment.size() >> 8);
  return zip + end + std::string(comment);
}

#include <ostream>

#include "bridge/answer.h"

namespace tallyfern {
inline void PrintTo(const Answer& a, std::ostream* os) {
  *os << (a.ok() ? "value " + a.json().dump() : "error \"" + a.errorText() + "\"");
}
}  // namespace tallyfern
