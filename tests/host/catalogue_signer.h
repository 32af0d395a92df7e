// Catalogue files made during a test: an Ed25519 key pair of the test's own, library packs of
// the host's rules and signed envelopes around them.
#pragma once

#include <openssl/evp.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "updates/sha256.h"

inline std::string toHex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) {
    text += kHex[b >> 4];
    text += kHex[b & 0xF];
  }
  return text;
}

class CatalogueSigner {
 public:
  CatalogueSigner() {
    EVP_PKEY* key = nullptr;
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &key) != 1) {
      throw std::runtime_error("cannot make an Ed25519 key");
    }
    key_.reset(key);
  }

  std::string publicHex() const {
    unsigned char raw[32];
    std::size_t length = sizeof raw;
    EVP_PKEY_get_raw_public_key(key_.get(), raw, &length);
    return toHex(std::string_view(reinterpret_cast<const char*>(raw), length));
  }

  std::string signatureHex(std::string_view message) const {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                      &EVP_MD_CTX_free);
    unsigned char signature[64];
    std::size_t length = sizeof signature;
    if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
        EVP_DigestSign(ctx.get(), signature, &length,
                       reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1) {
      throw std::runtime_error("cannot sign");
    }
    return toHex(std::string_view(reinterpret_cast<const char*>(signature), length));
  }

  // The envelope around a payload text, signed as it stands.
  std::string envelope(const std::string& payload) const {
    return nlohmann::json{{"payload", payload}, {"signature", signatureHex(payload)}}.dump();
  }

  // A catalogue of the given pack texts, each with its digest.
  std::string catalogue(const std::vector<std::string>& packs) const {
    return envelope(payloadOf(packs));
  }

  static std::string payloadOf(const std::vector<std::string>& packs) {
    nlohmann::json libraries = nlohmann::json::array();
    for (const auto& pack : packs) {
      libraries.push_back({{"json", pack}, {"sha256", tallyfern::sha256Hex(pack)}});
    }
    return nlohmann::json{{"schemaVersion", 1}, {"libraries", libraries}}.dump();
  }

 private:
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, &EVP_PKEY_free};
};

// A pack of the host's rules: `id`, the year and `factors` factors; `change` edits it.
inline nlohmann::json packValue(const std::string& id, int factors = 1) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < factors; ++i)
    list.push_back({{"id", "f" + std::to_string(i)}, {"value", 1.5}});
  return {{"schemaVersion", 1},
          {"metadata", {{"id", id}, {"geography", "GR"}, {"year", 2026}}},
          {"factors", list}};
}

inline std::string pack(const std::string& id, int factors = 1) {
  return packValue(id, factors).dump();
}
