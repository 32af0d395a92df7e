// Where the host's update commands go and the key that checks what they receive. The program
// has only the built-in values; the test host makes its own.
#pragma once

#include <string>

#include "updates/https_client.h"

namespace tallyfern {

struct UpdateSettings {
  HttpsEndpoint release;
  HttpsEndpoint catalogue;
  std::string catalogueKey;  // 64 hexadecimal digits, or empty when none is configured
};

UpdateSettings builtInUpdateSettings();

}  // namespace tallyfern
