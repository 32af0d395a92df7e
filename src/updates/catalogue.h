// Verification of a signed catalogue file: the envelope, its Ed25519 signature, the catalogue
// document and every library record in it, each failure answered as one fixed text.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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

// A checked library pack, shared rather than copied: the same library often stands in many
// cache files.
using Pack = std::shared_ptr<const nlohmann::json>;
using CheckedPack = std::variant<Pack, Failure>;

// The rules on one library pack, but for the repeat within a catalogue: the parsed pack.
CheckedPack checkLibrary(std::string_view json);

// How a caller checks one intact record; checkLibrary on its text unless it keeps the answers.
using LibraryCheck = std::function<CheckedPack(const LibraryRecord& record)>;

// The library rules on the records in order and the rule against a repeated ID: the packs in
// catalogue order, or the first failure (a digest mismatch after the intact records).
std::variant<std::vector<Pack>, Failure> checkRecords(const CatalogueRecords& records,
                                                      const LibraryCheck& check = {});

// verifyEnvelope and checkRecords together.
std::variant<std::vector<Pack>, Failure> verifyCatalogue(std::string_view file,
                                                         const Ed25519Key& key,
                                                         const LibraryCheck& check = {});

// The ID of a checked pack.
const std::string& libraryId(const nlohmann::json& pack);

}  // namespace tallyfern
