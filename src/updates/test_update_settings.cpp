/*
 * Starts from the built-in settings, replaces the key unconditionally, then lets environment
 * variables override the two addresses and the certificate file.
 */
#include "updates/test_update_settings.h"

#include <cstdlib>

#include "test_catalogue_key.h"

namespace tallyfern {
namespace {

void setFromEnvironment(std::string& value, const char* name) {
  const char* set = std::getenv(name);
  // A variable set to empty text counts as unset, so the value already there stays.
  if (set != nullptr && *set != '\0') value = set;
}

}  // namespace

UpdateSettings testUpdateSettings() {
  UpdateSettings settings = builtInUpdateSettings();
  settings.catalogueKey = TALLYFERN_TEST_CATALOGUE_KEY;
  setFromEnvironment(settings.release.url, "TALLYFERN_TEST_RELEASE_URL");
  setFromEnvironment(settings.catalogue.url, "TALLYFERN_TEST_CATALOGUE_URL");
  setFromEnvironment(settings.release.caFile, "TALLYFERN_TEST_CA_FILE");
  setFromEnvironment(settings.catalogue.caFile, "TALLYFERN_TEST_CA_FILE");
  return settings;
}

}  // namespace tallyfern
