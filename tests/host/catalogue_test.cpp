// Ed25519 keys and signatures, and the verification of a catalogue file text by text.
#include "updates/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "catalogue_signer.h"
#include "updates/ed25519_key.h"

using nlohmann::json;
using tallyfern::decodeHex;
using tallyfern::Ed25519Key;
using tallyfern::verifyCatalogue;

namespace {

// All three are hexadecimal text. The message and signature are decoded before use, while the key
// is handed to Ed25519Key::fromHex as it stands.
struct Vector {
  std::string key, message, signature;
};
// RFC 8032, section 7.1, tests 1 and 2.
const Vector kVectors[] = {
    {"d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b"
     "46"
     "bd25bf5f0595bbe24655141438e7a100b"},
    {"3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11"
     "d8"
     "c387b2eaeb4302aeeb00d291612bb0c00"},
};

// A key text that fromHex refuses counts as a failed verification. The key-bit loop below relies
// on this: a flipped key may no longer be a curve point, or may be a different valid key, and
// either must give false.
bool verifies(const std::string& keyHex, const std::string& message, const std::string& signature) {
  const auto key = Ed25519Key::fromHex(keyHex);
  return key && key->verifies(message, signature);
}

// Works on its own copy and counts bits from the lowest bit of byte 0: bit 77 is bit 5 of byte 9,
// so that byte is XORed with 0x20. The bit must lie below 8 * bytes.size().
std::string flipped(std::string bytes, std::size_t bit) {
  bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
  return bytes;
}

TEST(Ed25519, TheRfcVectorsVerifyAndFailWithAnyBitFlipped) {
  for (const auto& v : kVectors) {
    // The first vector's message is empty, so decodeHex must answer an empty text with an empty
    // value and not with a failure.
    const std::string message = *decodeHex(v.message), signature = *decodeHex(v.signature),
                      key = *decodeHex(v.key);
    ASSERT_TRUE(verifies(v.key, message, signature)) << v.key;
    // 512 bits are the whole 64-byte signature, and the 256 of the next loop the whole 32-byte
    // key, so no bit of either may be ignored by the verification.
    for (std::size_t bit = 0; bit < 512; ++bit) {
      EXPECT_FALSE(verifies(v.key, message, flipped(signature, bit))) << "signature bit " << bit;
    }
    for (std::size_t bit = 0; bit < 256; ++bit) {
      EXPECT_FALSE(verifies(toHex(flipped(key, bit)), message, signature)) << "key bit " << bit;
    }
    // Runs no round for the first vector, whose message is empty, and eight for the one-byte
    // message of the second.
    for (std::size_t bit = 0; bit < 8 * message.size(); ++bit) {
      EXPECT_FALSE(verifies(v.key, flipped(message, bit), signature)) << "message bit " << bit;
    }
    // Lengthening the message also covers the empty one, which has no bit to flip.
    EXPECT_FALSE(verifies(v.key, message + "x", signature));
  }
}

TEST(Ed25519, KeyTextsThatAreNoPointOfTheCurveAreRefused) {
  const std::string valid = kVectors[0].key;
  // 2^255 - 19 and beyond are no field element; y = 2 gives no square root for x; y = 1 with
  // the sign bit set would be x = 0 with a negative sign.
  const std::string fieldOrder = "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f";
  // Key bytes are little-endian: the first pair of digits is the lowest byte of y, so this text is
  // y = 2.
  const std::string yTwo = "0200000000000000000000000000000000000000000000000000000000000000";
  // The top bit of the last byte is the sign of x, so the final 80 sets the sign while y stays 1.
  const std::string negativeZero =
      "0100000000000000000000000000000000000000000000000000000000000080";
  // The same y = 1 with the sign bit clear is x = 0, a proper point, and the table expects it to
  // be accepted. Beside negativeZero it shows that the sign bit alone causes that refusal.
  const std::string identity = "0100000000000000000000000000000000000000000000000000000000000000";
  // White space around the digits and upper case are accepted. The "zz" text and the one with a
  // space inside replace digits and do not add any, so both still have 64 characters and only a
  // check of the characters themselves can refuse them. The 63-digit and 66-digit texts test the
  // length.
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {valid, true},
      {" \t\n" + valid + "\r\n ", true},
      {"D75A980182B10AB7D54BFED3C964073A0EE172F3DAA62325AF021A68F707511A", true},
      {identity, true},
      {valid.substr(0, 63), false},
      {valid + "00", false},
      {"zz" + valid.substr(2), false},
      {valid.substr(0, 32) + " " + valid.substr(33), false},
      {fieldOrder, false},
      {yTwo, false},
      {negativeZero, false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Ed25519Key::fromHex(c.text).has_value(), c.valid) << c.text;
}

// Reduces each verification to one string, so the table below can compare successes and failures
// alike. The helpers differ in how much of the file they make correct, which decides the check
// that a changed part reaches.
class Verification : public testing::Test {
 protected:
  // Gives the failure text, or the library IDs joined by commas in the order verifyCatalogue
  // returned them. The key is that of `signer`, so a file made by `other` must fail at the
  // signature.
  std::string verified(const std::string& file) const {
    const auto key = Ed25519Key::fromHex(signer.publicHex());
    const auto result = verifyCatalogue(file, *key);
    if (const auto* failure = std::get_if<tallyfern::Failure>(&result)) return *failure;
    std::string ids;
    for (const auto& p : std::get<std::vector<tallyfern::Pack>>(result)) {
      ids += (ids.empty() ? "" : ",") + (*p)["metadata"]["id"].get<std::string>();
    }
    return ids;
  }
  // Signs whatever payload it is given, so a refusal must come from the payload checks and not
  // from the signature.
  std::string signedPayload(const json& payload) const { return signer.envelope(payload.dump()); }
  json record(const std::string& text) const {
    return {{"json", text}, {"sha256", tallyfern::sha256Hex(text)}};
  }
  // The change is made before the pack is serialised, so the digest and the signature both cover
  // the edited text and only the library rules can refuse it.
  std::string withPack(const std::function<void(json&)>& change) const {
    json p = packValue("gr-2026");
    change(p);
    return signer.catalogue({p.dump()});
  }
  // Two independent key pairs, generated anew for each test.
  CatalogueSigner signer, other;
};

// Each file is right up to the check it aims at, so the expected text also fixes the order of the
// checks. In "rules before the next record's digest" the first library has a bad ID and the second
// a wrong digest; the ID's error is expected, so one record is checked completely before the next
// is looked at.
TEST_F(Verification, EveryTextInOrder) {
  const std::string good = signer.catalogue({pack("gr-2026"), pack("gr-2025")});
  const std::string payload = CatalogueSigner::payloadOf({pack("gr-2026")});
  const std::string signature = signer.signatureHex(payload);
  // The payload re-serialised after signing: the same catalogue, other bytes.
  const std::string reserialised = json::parse(payload).dump(1);
  // The spaces go in before the envelope's closing brace, outside the payload text. The file stays
  // valid JSON with a valid signature and is exactly 2,000,000 bytes; one more space after it
  // gives the refused size.
  std::string padded = signer.catalogue({pack("gr-2026")});
  padded.insert(padded.size() - 1, std::string(2'000'000 - padded.size(), ' '));
  // IDs run from gr-2000 to gr-2026; dropping the last leaves 26, the largest number accepted.
  std::vector<std::string> packs27;
  for (int i = 0; i < 27; ++i) packs27.push_back(pack("gr-" + std::to_string(2000 + i)));
  std::vector<std::string> packs26(packs27.begin(), packs27.end() - 1);
  // Padded inside its closing brace to 1,000,001 bytes. The digest is taken from the padded text
  // and matches, so the size alone causes the mismatch answer.
  std::string bigPack = packValue("gr-big").dump();
  bigPack.insert(bigPack.size() - 1, std::string(1'000'001 - bigPack.size(), ' '));
  // Edits the digest inside the parsed payload, which is signed afresh in the table. Upper case is
  // refused in a digest although it is accepted in a signature.
  json upper = json::parse(payload);
  for (auto& c : upper["libraries"][0]["sha256"].get_ref<std::string&>()) c = std::toupper(c);

  const struct {
    std::string name, file, expected;
  } cases[] = {
      {"two libraries", good, "gr-2026,gr-2025"},
      {"exactly 2,000,000 bytes", padded, "gr-2026"},
      {"2,000,001 bytes", padded + " ", "Catalogue too large"},
      {"not JSON", "{\"payload\":", "Invalid signed catalogue"},
      {"an array", "[]", "Invalid signed catalogue"},
      {"no signature", json{{"payload", payload}}.dump(), "Invalid signed catalogue"},
      {"extra member", json{{"payload", payload}, {"signature", signature}, {"v", 1}}.dump(),
       "Invalid signed catalogue"},
      {"repeated member",
       "{\"payload\":" + json(payload).dump() + ",\"signature\":\"" + signature +
           "\",\"signature\":\"" + signature + "\"}",
       "Invalid signed catalogue"},
      {"payload an object",
       json{{"payload", json::parse(payload)}, {"signature", signature}}.dump(),
       "Invalid signed catalogue"},
      {"signature of 63 bytes",
       json{{"payload", payload}, {"signature", signature.substr(2)}}.dump(),
       "Invalid catalogue signature"},
      {"signature not hexadecimal",
       json{{"payload", payload}, {"signature", "g" + signature.substr(1)}}.dump(),
       "Invalid catalogue signature"},
      {"signature in upper case",
       json{{"payload", payload},
            {"signature",
             [&] {
               // Works on a copy, because later rows still need the lower-case signature.
               std::string s = signature;
               for (auto& c : s) c = std::toupper(c);
               return s;
             }()}}
           .dump(),
       "gr-2026"},
      {"re-serialised payload", json{{"payload", reserialised}, {"signature", signature}}.dump(),
       "Catalogue signature verification failed"},
      {"bit flipped in the signature",
       json{{"payload", payload}, {"signature", toHex(flipped(*decodeHex(signature), 77))}}.dump(),
       "Catalogue signature verification failed"},
      {"signed with another key", other.catalogue({pack("gr-2026")}),
       "Catalogue signature verification failed"},
      {"payload not JSON", signer.envelope("{"), "Invalid catalogue payload"},
      {"payload with an extra member",
       signedPayload({{"schemaVersion", 1}, {"libraries", {record(pack("gr-2026"))}}, {"x", 0}}),
       "Invalid catalogue payload"},
      {"record without digest",
       signedPayload({{"schemaVersion", 1}, {"libraries", {{{"json", pack("gr-2026")}}}}}),
       "Invalid catalogue payload"},
      {"schema version a text",
       signedPayload({{"schemaVersion", "1"}, {"libraries", {record(pack("gr-2026"))}}}),
       "Invalid catalogue payload"},
      {"schema version 2",
       signedPayload({{"schemaVersion", 2}, {"libraries", {record(pack("gr-2026"))}}}),
       "Unsupported catalogue"},
      {"no library", signedPayload({{"schemaVersion", 1}, {"libraries", json::array()}}),
       "Unsupported catalogue"},
      {"26 libraries", signer.catalogue(packs26),
       "gr-2000,gr-2001,gr-2002,gr-2003,gr-2004,"
       "gr-2005,gr-2006,gr-2007,gr-2008,gr-2009,"
       "gr-2010,gr-2011,gr-2012,gr-2013,gr-2014,"
       "gr-2015,gr-2016,gr-2017,gr-2018,gr-2019,"
       "gr-2020,gr-2021,gr-2022,gr-2023,gr-2024,"
       "gr-2025"},
      {"27 libraries", signer.catalogue(packs27), "Unsupported catalogue"},
      {"digest in upper case", signer.envelope(upper.dump()), "Library integrity mismatch"},
      {"digest of other text",
       signedPayload(
           {{"schemaVersion", 1},
            {"libraries", {{{"json", pack("gr-2026")}, {"sha256", tallyfern::sha256Hex("x")}}}}}),
       "Library integrity mismatch"},
      {"library over 1,000,000 bytes", signer.catalogue({bigPack}), "Library integrity mismatch"},
      {"rules before the next record's digest",
       signedPayload({{"schemaVersion", 1},
                      {"libraries",
                       {record(pack("gr")),
                        {{"json", pack("gr-2025")}, {"sha256", tallyfern::sha256Hex("x")}}}}}),
       "Invalid Greek library metadata"},
      {"library not JSON", signer.catalogue({"{\"metadata\":"}), "Invalid library"},
      {"library with a repeated member",
       signer.catalogue({"{\"metadata\":{\"id\":\"gr-1\"},\"metadata\":{\"id\":\"gr-2\"}}"}),
       "Invalid library"},
      {"library an array", signer.catalogue({"[]"}), "Missing library ID"},
      {"no ID", withPack([](json& p) { p["metadata"].erase("id"); }), "Missing library ID"},
      {"ID a number", withPack([](json& p) { p["metadata"]["id"] = 2026; }), "Missing library ID"},
      {"ID too short", withPack([](json& p) { p["metadata"]["id"] = "gr"; }),
       "Invalid Greek library metadata"},
      {"ID of 80 bytes",
       withPack([](json& p) { p["metadata"]["id"] = "gr-" + std::string(77, 'a'); }),
       "gr-" + std::string(77, 'a')},
      {"ID of 81 bytes",
       withPack([](json& p) { p["metadata"]["id"] = "gr-" + std::string(78, 'a'); }),
       "Invalid Greek library metadata"},
      {"ID of another country", withPack([](json& p) { p["metadata"]["id"] = "cy-2026"; }),
       "Invalid Greek library metadata"},
      {"ID with a space", withPack([](json& p) { p["metadata"]["id"] = "gr-20 26"; }),
       "Invalid Greek library metadata"},
      {"geography", withPack([](json& p) { p["metadata"]["geography"] = "CY"; }),
       "Invalid Greek library metadata"},
      {"year 2101", withPack([](json& p) { p["metadata"]["year"] = 2101; }),
       "Invalid Greek library metadata"},
      {"year 1899", withPack([](json& p) { p["metadata"]["year"] = 1899; }),
       "Invalid Greek library metadata"},
      {"year 2020.5", withPack([](json& p) { p["metadata"]["year"] = 2020.5; }),
       "Invalid Greek library metadata"},
      {"year a text", withPack([](json& p) { p["metadata"]["year"] = "2026"; }),
       "Invalid Greek library metadata"},
      {"pack schema version 2", withPack([](json& p) { p["schemaVersion"] = 2; }),
       "Invalid Greek library metadata"},
      {"no factors", withPack([](json& p) { p["factors"] = json::array(); }),
       "Invalid Greek library metadata"},
      {"600 factors", signer.catalogue({pack("gr-2026", 600)}), "gr-2026"},
      {"601 factors", signer.catalogue({pack("gr-2026", 601)}), "Invalid Greek library metadata"},
      {"repeated ID", signer.catalogue({pack("gr-2026"), pack("gr-2026", 2)}),
       "Duplicate library ID"},
  };
  // The row's name is printed on failure, since several rows share the same expected text.
  for (const auto& c : cases) EXPECT_EQ(verified(c.file), c.expected) << c.name;
}

}  // namespace
