/*
 * Runs the release check and opens web pages, turning each outcome into an Answer. checkRelease
 * downloads with httpsGet, then either words the failure through releaseCheckFailureText or passes
 * the body to newerRelease.
 */
#include "updates/release_check.h"

#include <variant>

#include "config.h"
#include "updates/release.h"

namespace tallyfern {

HttpsEndpoint releaseEndpoint() { return {std::string(config::kReleaseMetadataUrl), {}}; }

// syncLibraries shows these texts too, so a rewording changes both commands. With no default
// label, compilers can warn about an unhandled kind; cancelled shares the fallback text after the
// switch.
std::string_view releaseCheckFailureText(const HttpsFailure& failure) {
  switch (failure.kind) {
    case HttpsFailureKind::cannotStart:
      return "Connection unavailable";
    case HttpsFailureKind::noConnection:
    case HttpsFailureKind::tls:
    case HttpsFailureKind::timedOut:
      return "Server unavailable";
    case HttpsFailureKind::redirectRefused:
    case HttpsFailureKind::httpStatus:
    case HttpsFailureKind::declaredTooLarge:
      return "Update unavailable";
    case HttpsFailureKind::incomplete:
      return "Incomplete response";
    case HttpsFailureKind::tooLarge:
      return "Response too large";
    case HttpsFailureKind::cancelled:
      break;
  }
  return "Version check unavailable";
}

Answer checkRelease(const HttpsEndpoint& endpoint, std::stop_token cancel) {
  // A body over kMaxReleaseBytes comes back as a failure, so newerRelease only sees bounded text.
  auto fetched = httpsGet(endpoint, kMaxReleaseBytes, "application/json", std::move(cancel));
  if (auto* failure = std::get_if<HttpsFailure>(&fetched)) {
    return Answer::error(std::string(releaseCheckFailureText(*failure)));
  }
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
