#include "updates/release_check.h"

#include <variant>

#include "config.h"
#include "updates/release.h"

namespace tallyfern {

HttpsEndpoint releaseEndpoint() { return {std::string(config::kReleaseMetadataUrl), {}}; }

Answer checkRelease(const HttpsEndpoint& endpoint) {
  auto fetched = httpsGet(endpoint, kMaxReleaseBytes);
  if (auto* failure = std::get_if<HttpsFailure>(&fetched)) return Answer::error(failure->text);
  return newerRelease(std::get<std::string>(fetched), config::kLocalVersionText);
}

std::string_view releaseNotesAddress(bool greek) {
  return greek ? config::kReleaseNotesUrlGreek : config::kReleaseNotesUrlEnglish;
}

Answer openPage(std::string_view address, const OpenAddress& open) {
  if (!open(address)) return Answer::error("Cannot open website");
  return Answer::value(nullptr);
}

}  // namespace tallyfern
