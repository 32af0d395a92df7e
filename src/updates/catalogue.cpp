/*
 * Turns the bytes of a catalogue file into checked library packs, or into the text of the first
 * failure met. verifyEnvelope works from the outside in: file size, outer JSON, signature, then
 * the payload, which is JSON inside a string and is parsed only once the key has accepted it. The
 * records it finds intact go to checkRecords, which applies checkLibrary or the caller's
 * replacement to them in order and refuses repeated IDs. verifyCatalogue chains the two, and no
 * state outlives a call.
 */
#include "updates/catalogue.h"

#include <set>

#include "updates/sha256.h"
#include "updates/strict_json.h"

namespace tallyfern {
namespace {

using nlohmann::json;

// An object holding exactly the named members, nothing else.
bool hasExactlyMembers(const json& value, std::initializer_list<std::string_view> names) {
  // Equal counts plus the presence of every name leave no room for an extra member, as long as
  // `names` has no repeats: a third member beside payload and signature makes 3 against 2.
  if (!value.is_object() || value.size() != names.size()) return false;
  for (std::string_view name : names) {
    if (!value.contains(name)) return false;
  }
  return true;
}

bool isIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

bool isGreekLibraryId(const std::string& id) {
  // The limits count the prefix, so at most 77 characters follow "gr-".
  if (id.size() < 3 || id.size() > 80 || !id.starts_with("gr-")) return false;
  for (char c : id) {
    if (!isIdCharacter(c)) return false;
  }
  return true;
}

// An integer of JSON (no fraction or exponent) within [low, high].
bool isIntegerIn(const json* value, std::int64_t low, std::int64_t high) {
  if (value == nullptr || !value->is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned. They are compared as such, because 2^64 -
  // 1 read as a signed number would turn into -1.
  if (value->is_number_unsigned()) {
    const auto n = value->get<std::uint64_t>();
    return low >= 0 && n >= static_cast<std::uint64_t>(low) &&
           n <= static_cast<std::uint64_t>(high);
  }
  const auto n = value->get<std::int64_t>();
  return n >= low && n <= high;
}

const json* member(const json& object, std::string_view name) {
  // Null covers both a missing member and a value that is no object, so checkLibrary can look into
  // JSON of any shape. The pointer refers into `object` and must not outlive it.
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

}  // namespace

std::variant<CatalogueRecords, Failure> verifyEnvelope(std::string_view file,
                                                       const Ed25519Key& key) {
  if (file.size() > kMaxCatalogueBytes) return Failure("Catalogue too large");
  auto envelope = parseJsonWithoutRepeatedMembers(file);
  if (!envelope || !hasExactlyMembers(*envelope, {"payload", "signature"}) ||
      !(*envelope)["payload"].is_string() || !(*envelope)["signature"].is_string()) {
    return Failure("Invalid signed catalogue");
  }
  const auto signature = decodeHex((*envelope)["signature"].get_ref<const std::string&>());
  if (!signature || signature->size() != 64) return Failure("Invalid catalogue signature");
  // The signature covers the string's value after JSON unescaping, not its spelling in the file.
  const std::string& payload = (*envelope)["payload"].get_ref<const std::string&>();
  if (!key.verifies(payload, *signature)) return Failure("Catalogue signature verification failed");

  auto catalogue = parseJsonWithoutRepeatedMembers(payload);
  // The unsigned test refuses -1 and 1.0, so the version read further down is exact.
  if (!catalogue || !hasExactlyMembers(*catalogue, {"schemaVersion", "libraries"}) ||
      !(*catalogue)["schemaVersion"].is_number_unsigned() ||
      !(*catalogue)["libraries"].is_array()) {
    return Failure("Invalid catalogue payload");
  }
  json& libraries = (*catalogue)["libraries"];
  for (const json& record : libraries) {
    if (!hasExactlyMembers(record, {"json", "sha256"}) || !record["json"].is_string() ||
        !record["sha256"].is_string()) {
      return Failure("Invalid catalogue payload");
    }
  }
  // Tested after the shape of the records: a malformed record in a catalogue of version 2 is
  // answered as an invalid payload, not as an unsupported catalogue.
  if ((*catalogue)["schemaVersion"].get<std::uint64_t>() != 1 || libraries.empty() ||
      libraries.size() > kMaxCatalogueLibraries) {
    return Failure("Unsupported catalogue");
  }

  CatalogueRecords records;
  records.intact.reserve(libraries.size());
  for (json& record : libraries) {
    // Not const, so that the text, up to a megabyte, can be moved into the result instead of
    // copied.
    std::string& text = record["json"].get_ref<std::string&>();
    const std::string& digest = record["sha256"].get_ref<const std::string&>();
    // The size comes first, which spares hashing an oversized text; such a text counts as a
    // mismatch too. The digest must match the spelling of sha256Hex exactly.
    if (text.size() > kMaxLibraryBytes || digest != sha256Hex(text)) {
      records.integrityMismatch = true;
      // Stops without failing: if the second of three records is bad, the result holds one intact
      // record and the flag.
      break;
    }
    records.intact.push_back({std::move(text), digest});
  }
  return records;
}

CheckedPack checkLibrary(std::string_view text) {
  auto pack = parseJsonWithoutRepeatedMembers(text);
  if (!pack) return Failure("Invalid library");
  const json* metadata = member(*pack, "metadata");
  const json* id = metadata ? member(*metadata, "id") : nullptr;
  // Past this line `metadata` cannot be null, since the ID was found through it.
  if (id == nullptr || !id->is_string()) return Failure("Missing library ID");
  const json* geography = member(*metadata, "geography");
  const json* factors = member(*pack, "factors");
  // A geography that is not a string compares unequal to "GR", and isIntegerIn takes the null of a
  // missing member as a refusal.
  if (!isGreekLibraryId(id->get_ref<const std::string&>()) || geography == nullptr ||
      *geography != "GR" || !isIntegerIn(member(*metadata, "year"), 1900, 2100) ||
      !isIntegerIn(member(*pack, "schemaVersion"), 1, 1) || factors == nullptr ||
      !factors->is_array() || factors->empty() || factors->size() > kMaxLibraryFactors) {
    return Failure("Invalid Greek library metadata");
  }
  return std::make_shared<const json>(std::move(*pack));
}

std::variant<std::vector<Pack>, Failure> checkRecords(const CatalogueRecords& records,
                                                      const LibraryCheck& check) {
  std::vector<Pack> packs;
  // The views point into the parsed packs, which `packs` keeps alive; growing that vector moves
  // the shared pointers, not the strings.
  std::set<std::string_view> ids;
  for (const LibraryRecord& record : records.intact) {
    // A replacement check must return packs with a string at metadata.id, because libraryId reads
    // it without testing.
    auto checked = check ? check(record) : checkLibrary(record.json);
    if (auto* failure = std::get_if<Failure>(&checked)) return std::move(*failure);
    Pack pack = std::get<Pack>(std::move(checked));
    if (!ids.insert(libraryId(*pack)).second) return Failure("Duplicate library ID");
    packs.push_back(std::move(pack));
  }
  // Comes last, so a rule broken by an earlier record is the failure reported.
  if (records.integrityMismatch) return Failure("Library integrity mismatch");
  return packs;
}

std::variant<std::vector<Pack>, Failure> verifyCatalogue(std::string_view file,
                                                         const Ed25519Key& key,
                                                         const LibraryCheck& check) {
  auto records = verifyEnvelope(file, key);
  if (auto* failure = std::get_if<Failure>(&records)) return std::move(*failure);
  return checkRecords(std::get<CatalogueRecords>(records), check);
}

const std::string& libraryId(const json& pack) {
  // Needs a pack that passed checkLibrary: on a const object, operator[] has no defined result for
  // a missing member. The reference lives as long as the pack.
  return pack["metadata"]["id"].get_ref<const std::string&>();
}

}  // namespace tallyfern
