// The catalogue verification key: an Ed25519 public key given as 64 hexadecimal digits, turned
// into a key once per command and used to verify signatures.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <variant>

namespace tallyfern {

class Ed25519Key {
 public:
  // Nothing unless `text` (white space at both ends ignored) is 64 hexadecimal digits that
  // decode to a point of the curve.
  static std::optional<Ed25519Key> fromHex(std::string_view text);

  bool verifies(std::string_view message, std::string_view signature) const;

 private:
  struct Pkey;
  explicit Ed25519Key(std::shared_ptr<Pkey> key) : key_(std::move(key)) {}
  std::shared_ptr<Pkey> key_;
};

// Whether 32 bytes are an encoded point of edwards25519: the decoding of RFC 8032, 5.1.3.
// The crypto library takes any 32 bytes as a key, and its own check passes points off the
// curve.
bool isEd25519Point(const unsigned char (&encoded)[32]);

// Hexadecimal digits of either case to bytes; nothing for an odd length or another character.
std::optional<std::string> decodeHex(std::string_view text);

}  // namespace tallyfern
