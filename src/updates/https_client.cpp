/*
 * Fetches one HTTPS resource into memory with libcurl and reports failures as an HttpsFailure.
 * httpsGet sets up a handle for a single request and blocks in curl_easy_perform, while onHeader,
 * onBody and onProgress share one Transfer with it. A callback that stops the transfer first
 * records its reason in abort, which httpsGet reads before libcurl's own result. Other failures
 * are sorted by kindOf.
 */
#include "updates/https_client.h"

#include <curl/curl.h>

#include <memory>
#include <optional>

namespace tallyfern {
namespace {

// Lives on httpsGet's stack for one request; libcurl holds its address for the callbacks, so it
// must not move or end before the perform call returns.
struct Transfer {
  CURL* curl = nullptr;
  std::size_t limit = 0;
  std::string body;
  bool headersDone = false;
  std::optional<HttpsFailure> abort;  // set when a callback stopped the transfer on purpose
  std::stop_token cancel;
};

// libcurl hands over one header line per call, and a return other than n fails the transfer.
// Judgement waits for the blank line ending the headers, so a refused response is dropped before
// its body is collected.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  const std::string_view line(data, n);
  if (line != "\r\n" && line != "\n") return n;
  long status = 0;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 100 && status < 200) return n;  // an interim response; the real one follows
  t.headersDone = true;
  // Stays negative when no length is declared; that test must precede the cast, which would turn
  // -1 into a huge number. The cap then rests on onBody.
  curl_off_t declared = -1;
  curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
  // Status is judged before length, so an oversized 404 page reports httpStatus, not
  // declaredTooLarge.
  if (status >= 300 && status <= 399) {
    t.abort = HttpsFailure{HttpsFailureKind::redirectRefused, status};
  } else if (status < 200 || status > 299) {
    t.abort = HttpsFailure{HttpsFailureKind::httpStatus, status};
  } else if (declared >= 0 && static_cast<std::uint64_t>(declared) > t.limit) {
    t.abort = HttpsFailure{HttpsFailureKind::declaredTooLarge, status};
  } else {
    return n;
  }
  return 0;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Checked before appending, so body never outgrows limit: with a limit of 10 and 8 bytes held, 2
  // more fit but 3 stop the transfer.
  if (t.body.size() + n > t.limit) {
    t.abort = HttpsFailure{HttpsFailureKind::tooLarge};
    return 0;
  }
  t.body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (!t.cancel.stop_requested()) return 0;
  t.abort = HttpsFailure{HttpsFailureKind::cancelled};
  return 1;
}

HttpsFailureKind kindOf(CURLcode result, bool headersDone) {
  // Once the headers have ended the code no longer matters: a time-out is then incomplete, where
  // earlier it is timedOut.
  if (headersDone) return HttpsFailureKind::incomplete;
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpsFailureKind::timedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return HttpsFailureKind::tls;
    case CURLE_FAILED_INIT:
    case CURLE_URL_MALFORMAT:
    case CURLE_OUT_OF_MEMORY:
      return HttpsFailureKind::cannotStart;
    default:
      return HttpsFailureKind::noConnection;
  }
}

}  // namespace

HttpsLibrary::HttpsLibrary() : ready_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}

HttpsLibrary::~HttpsLibrary() {
  if (ready_) curl_global_cleanup();
}

std::variant<std::string, HttpsFailure> httpsGet(const HttpsEndpoint& endpoint,
                                                 std::size_t maxBodyBytes, std::string_view accept,
                                                 std::stop_token cancel) {
  const HttpsFailure cannotStart{HttpsFailureKind::cannotStart};
  if (cancel.stop_requested()) return HttpsFailure{HttpsFailureKind::cancelled};
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return cannotStart;
  const std::string acceptHeader = "Accept: " + std::string(accept);
  // libcurl keeps only a pointer to this list, so it must outlive the perform call.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, acceptHeader.c_str()), curl_slist_free_all);
  if (!headers) return cannotStart;

  Transfer t;
  t.curl = curl.get();
  t.limit = maxBodyBytes;
  t.cancel = std::move(cancel);
  CURL* c = curl.get();
  // The chain stops at the first option refused, and nothing is sent then. NOPROGRESS must be 0,
  // or onProgress is not called and cancel goes unnoticed mid-transfer.
  bool ok = curl_easy_setopt(c, CURLOPT_URL, endpoint.url.c_str()) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_HTTPGET, 1L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 3000L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 10000L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
            // A proxy's answer to CONNECT would otherwise reach onHeader as if it were the
            // server's (with no status yet) and end the transfer.
            curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_HEADERDATA, &t) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &t) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
  if (ok && !endpoint.caFile.empty()) {
    ok = curl_easy_setopt(c, CURLOPT_CAINFO, endpoint.caFile.c_str()) == CURLE_OK;
  }
  if (!ok) return cannotStart;

  const CURLcode result = curl_easy_perform(c);
  // Must come before the result: a refused 302 also makes libcurl report an error, which kindOf
  // would call incomplete.
  if (t.abort) return *t.abort;
  if (result == CURLE_OK) return std::move(t.body);
  return HttpsFailure{kindOf(result, t.headersDone)};
}

}  // namespace tallyfern
