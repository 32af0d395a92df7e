// The check_release command and the commands that open the fixed web pages.
#pragma once

#include <functional>
#include <stop_token>
#include <string_view>

#include "bridge/answer.h"
#include "updates/https_client.h"

namespace tallyfern {

HttpsEndpoint releaseEndpoint();

// The release check's text for a failed request.
std::string_view releaseCheckFailureText(const HttpsFailure& failure);

Answer checkRelease(const HttpsEndpoint& endpoint, std::stop_token cancel = {});

std::string_view releaseNotesAddress(bool greek);

// Opens a built-in address with the user's default browser; never waits for it.
using OpenAddress = std::function<bool(std::string_view address)>;

Answer openPage(std::string_view address, const OpenAddress& open);

}  // namespace tallyfern
