// The test host's update settings; linked into the test host only.
#pragma once

#include "updates/update_settings.h"

namespace tallyfern {

// The build tree's test key, and from the environment TALLYFERN_TEST_RELEASE_URL,
// TALLYFERN_TEST_CATALOGUE_URL and TALLYFERN_TEST_CA_FILE (a certificate authority both
// endpoints are checked against); an unset address keeps the built-in one.
UpdateSettings testUpdateSettings();

}  // namespace tallyfern
