/*
 * Copies the configured addresses and key into owning strings, leaving each endpoint's second
 * member value-initialised.
 */
#include "updates/update_settings.h"

#include "config.h"

namespace tallyfern {

UpdateSettings builtInUpdateSettings() {
  return {{std::string(config::kReleaseMetadataUrl), {}},
          {std::string(config::kCatalogueUrl), {}},
          std::string(config::kCatalogueVerificationKey)};
}

}  // namespace tallyfern
