/*
 * Turns hexadecimal text into an Ed25519 public key and verifies signatures with it through
 * OpenSSL. fromHex trims and decodes the text, has isEd25519Point confirm by big-number arithmetic
 * that the bytes decode to a curve point, and only then builds the OpenSSL key. Copies of an
 * Ed25519Key share that key, which is freed with the last of them. decodeHex also serves callers
 * with other lengths, so they check the size of its result themselves.
 */
#include "updates/ed25519_key.h"

#include <openssl/bn.h>
#include <openssl/evp.h>

#include <algorithm>
#include <string>

namespace tallyfern {
namespace {

using Bn = std::unique_ptr<BIGNUM, decltype(&BN_free)>;
// BN_new gives null when memory runs out, so callers test the result before use.
Bn bn() { return Bn(BN_new(), &BN_free); }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Returns a part of the caller's text without copying; text of nothing but white space becomes
// empty.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> decodeHex(std::string_view text) {
  // Empty text passes and yields an empty string, which is distinct from nothing.
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = hexValue(text[i]), low = hexValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The shift binds tighter than the or: "a7" gives 10 << 4 | 7 = 167.
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

bool isEd25519Point(const unsigned char (&encoded)[32]) {
  // The encoding is y in little-endian order with the sign of x in the top bit.
  unsigned char bigEndian[32];
  // BN_bin2bn reads the most significant byte first. Reversing also brings the byte with the sign
  // bit to index 0.
  std::reverse_copy(std::begin(encoded), std::end(encoded), bigEndian);
  const bool xSign = (bigEndian[0] & 0x80) != 0;
  // Left in place, the sign bit would add 2^255 to y and make the range test refuse every point
  // that has it set.
  bigEndian[0] &= 0x7F;

  const std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> ctx(BN_CTX_new(), &BN_CTX_free);
  Bn p = bn(), y = bn(), d = bn(), u = bn(), v = bn(), x = bn(), t = bn(), e = bn(), one = bn();
  // One test covers all the allocations. Here and below, a failure of the library gives the same
  // answer as bytes that are no point.
  if (!ctx || !p || !y || !d || !u || !v || !x || !t || !e || !one) return false;
  // p = 2^255 - 19
  bool ok = BN_set_bit(p.get(), 255) && BN_sub_word(p.get(), 19) && BN_one(one.get()) &&
            BN_bin2bn(bigEndian, 32, y.get()) != nullptr;
  // The range test needs p and y complete. It refuses the 19 values from 2^255 - 19 to 2^255 - 1,
  // which would be second encodings of 0 to 18.
  if (!ok) return false;
  // 1. y must be below p.
  if (BN_cmp(y.get(), p.get()) >= 0) return false;
  // d = -121665 / 121666 mod p
  ok = BN_set_word(t.get(), 121666) && BN_mod_inverse(t.get(), t.get(), p.get(), ctx.get()) &&
       BN_set_word(d.get(), 121665) && BN_mod_mul(d.get(), d.get(), t.get(), p.get(), ctx.get()) &&
       BN_mod_sub(d.get(), p.get(), d.get(), p.get(), ctx.get());
  // 2. u = y^2 - 1, v = d y^2 + 1.
  ok = ok && BN_mod_sqr(t.get(), y.get(), p.get(), ctx.get()) &&
       BN_mod_sub(u.get(), t.get(), one.get(), p.get(), ctx.get()) &&
       BN_mod_mul(v.get(), d.get(), t.get(), p.get(), ctx.get()) &&
       BN_mod_add(v.get(), v.get(), one.get(), p.get(), ctx.get());
  // 3. x = u v^3 (u v^7)^((p-5)/8)
  Bn v3 = bn(), v7 = bn();
  // v^3 is v^2 * v and v^7 is (v^3)^2 * v, with `t` reused for the steps between. The shift by 3
  // divides exactly: p - 5 = 2^255 - 24, so the exponent is 2^252 - 3.
  ok = ok && v3 && v7 && BN_mod_sqr(t.get(), v.get(), p.get(), ctx.get()) &&
       BN_mod_mul(v3.get(), t.get(), v.get(), p.get(), ctx.get()) &&
       BN_mod_sqr(t.get(), v3.get(), p.get(), ctx.get()) &&
       BN_mod_mul(v7.get(), t.get(), v.get(), p.get(), ctx.get()) &&
       BN_mod_mul(t.get(), u.get(), v7.get(), p.get(), ctx.get()) && BN_copy(e.get(), p.get()) &&
       BN_sub_word(e.get(), 5) && BN_rshift(e.get(), e.get(), 3) &&
       BN_mod_exp(t.get(), t.get(), e.get(), p.get(), ctx.get()) &&
       BN_mod_mul(x.get(), u.get(), v3.get(), p.get(), ctx.get()) &&
       BN_mod_mul(x.get(), x.get(), t.get(), p.get(), ctx.get());
  if (!ok) return false;
  // 4. v x^2 must be u or -u (then x is multiplied by 2^((p-1)/4), which keeps x zero or not).
  Bn vx2 = bn(), minusU = bn();
  if (!vx2 || !minusU || !BN_mod_sqr(t.get(), x.get(), p.get(), ctx.get()) ||
      !BN_mod_mul(vx2.get(), v.get(), t.get(), p.get(), ctx.get()) ||
      !BN_mod_sub(minusU.get(), p.get(), u.get(), p.get(), ctx.get())) {
    return false;
  }
  // With neither match, u / v has no square root and no point has this y. For y = 1, u and x are
  // both 0, so the encoding passes here and is accepted only with the sign bit clear.
  if (BN_cmp(vx2.get(), u.get()) != 0 && BN_cmp(vx2.get(), minusU.get()) != 0) return false;
  // 5. x = 0 with the sign bit set has no encoding.
  return !(BN_is_zero(x.get()) && xSign);
}

// Owns the OpenSSL key; a copy would free it twice, hence the deleted copy operations.
struct Ed25519Key::Pkey {
  explicit Pkey(EVP_PKEY* key) : key(key) {}
  ~Pkey() { EVP_PKEY_free(key); }
  Pkey(const Pkey&) = delete;
  Pkey& operator=(const Pkey&) = delete;
  EVP_PKEY* key;
};

std::optional<Ed25519Key> Ed25519Key::fromHex(std::string_view text) {
  text = trimmed(text);
  // 64 digits decode to exactly 32 bytes, which the copy into `encoded` relies on.
  if (text.size() != 64) return std::nullopt;
  const auto bytes = decodeHex(text);
  if (!bytes) return std::nullopt;
  unsigned char encoded[32];
  std::copy(bytes->begin(), bytes->end(), encoded);
  if (!isEd25519Point(encoded)) return std::nullopt;
  EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, encoded, 32);
  if (key == nullptr) return std::nullopt;
  return Ed25519Key(std::make_shared<Pkey>(key));
}

bool Ed25519Key::verifies(std::string_view message, std::string_view signature) const {
  // Expects the 64 raw bytes, not their hexadecimal form.
  if (signature.size() != 64) return false;
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
  // The digest argument stays null because Ed25519 does its own hashing, and OpenSSL refuses a
  // digest named here.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key_->key) != 1) {
    return false;
  }
  // Compared with 1 because OpenSSL may report an error as a negative number, which would count as
  // true.
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                          signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                          message.size()) == 1;
}

}  // namespace tallyfern
