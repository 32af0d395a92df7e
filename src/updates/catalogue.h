// Verification of a signed catalogue file: the envelope, its Ed25519 signature, the catalogue
// document and every library record in it, each failure answered as one fixed text.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "updates/ed25519_key.h"

namespace tallyfern {

inline constexpr std::size_t kMaxCatalogueBytes = 2'000'000;
inline constexpr std::size_t kMaxLibraryBytes = 1'000'000;
inline constexpr std::size_t kMaxCatalogueLibraries = 26;
inline constexpr std::size_t kMaxLibraryFactors = 600;

// One library record whose digest matches its text; its pack is not yet checked.
struct LibraryRecord {
  std::string json;
  std::string sha256;
};

using Failure = std::string;

// The records before the first whose digest does not match, and whether there is one. The
// records are checked in order, each for integrity and then by the library rules, so the
// mismatch counts only once the records before it have passed those rules.
struct CatalogueRecords {
  std::vector<LibraryRecord> intact;
  bool integrityMismatch = false;
};

// The checks up to the records' digests: size, envelope, signature, payload, schema and
// integrity. The library rules are left to checkLibrary, so that a caller meeting the same
// digest twice checks its pack once.
std::variant<CatalogueRecords, Failure> verifyEnvelope(std::string_view file,
                                                       const Ed25519Key& key);

// The rules on one library pack, but for the repeat within a catalogue: the parsed pack.
std::variant<nlohmann::json, Failure> checkLibrary(std::string_view json);

// Both of the above and the rule against a repeated ID: the packs in catalogue order.
std::variant<std::vector<nlohmann::json>, Failure> verifyCatalogue(std::string_view file,
                                                                   const Ed25519Key& key);

// The ID of a checked pack.
const std::string& libraryId(const nlohmann::json& pack);

}  // namespace tallyfern
