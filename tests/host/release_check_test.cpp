// check_release against a local HTTPS server on loopback with a certificate made for the test,
// and the release decision on its own.
#include "updates/release_check.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "loopback_server.h"
#include "temp_folder.h"
#include "test_files.h"
#include "updates/https_client.h"
#include "updates/release.h"

// These tests make real HTTPS requests and compare both layers: httpsGet, which answers a body or
// a typed failure, and checkRelease, which turns that into the answer for the page. One server is
// started for the whole ReleaseServer suite, and its port, certificate file and proxy details are
// shared through static members that at() builds endpoints from. The client library is set up
// before the first test and released after the last. The final test needs no server and uses a
// port nobody listens on.
extern char** environ;

using tallyfern::Answer;
using tallyfern::checkRelease;
using tallyfern::HttpsEndpoint;
using tallyfern::HttpsFailure;
using tallyfern::HttpsFailureKind;

namespace {

// As in the host's main: the client library is set up once, before any request thread.
struct HttpsEnvironment : testing::Environment {
  void SetUp() override {
    library = std::make_unique<tallyfern::HttpsLibrary>();
    ASSERT_TRUE(library->ready());
  }
  // Releases the library before main returns, not during static destruction.
  void TearDown() override { library.reset(); }
  std::unique_ptr<tallyfern::HttpsLibrary> library;
};
// Registration happens during static initialisation, before the tests run. The framework takes
// ownership of the object, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const kHttps =
    testing::AddGlobalTestEnvironment(new HttpsEnvironment);

class ReleaseServer : public testing::Test {
 protected:
  // Runs once for the suite; the members are static because each test gets a fixture object of its
  // own.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    ASSERT_TRUE(server_.start(folder_->path())) << "the release server did not start";
    port_ = server_.port;
    caFile_ = server_.caFile;
    const std::string portFile = server_.portFile;
    proxyPort_ = readFile(portFile + ".proxy");
    proxyLog_ = portFile + ".proxy-log";
  }
  static void TearDownTestSuite() {
    // The server goes first because it was started with the folder that is deleted next.
    server_.stop();
    delete folder_;
  }
  static HttpsEndpoint at(const std::string& path) {
    return {"https://127.0.0.1:" + port_ + path, caFile_};
  }

  static inline TempFolder* folder_ = nullptr;
  static inline LoopbackServer server_;
  static inline std::string port_, caFile_, proxyPort_, proxyLog_;
};

TEST_F(ReleaseServer, AnswersTheNewerVersionOrNull) {
  // The paths name what the server sends. 2.1.0 is not newer and gives null; 2.2.0-beta.1 gives
  // null as well, although its numbers are higher, because it is a pre-release. 10.0.0 shows that
  // numbers are compared as numbers, not as text. A body of 8192 bytes still passes and one of
  // 9000 does not, with different texts depending on whether the size was declared up front or
  // found while reading.
  const struct {
    std::string path;
    Answer expected;
  } cases[] = {
      {"/2.1.1", Answer::value("2.1.1")},
      {"/2.1.0", Answer::value(nullptr)},
      {"/2.2.0-beta.1", Answer::value(nullptr)},
      {"/10.0.0", Answer::value("10.0.0")},
      {"/extra-member", Answer::error("Invalid version metadata")},
      {"/repeated-member", Answer::error("Invalid version metadata")},
      {"/schema-2", Answer::error("Invalid version metadata")},
      {"/not-json", Answer::error("Invalid version metadata")},
      {"/leading-v", Answer::error("Invalid release version")},
      {"/8192-streamed", Answer::value("2.1.1")},
      {"/9000-streamed", Answer::error("Response too large")},
      {"/9000-declared", Answer::error("Update unavailable")},
      {"/redirect", Answer::error("Update unavailable")},
      {"/missing", Answer::error("Update unavailable")},
      {"/truncated", Answer::error("Incomplete response")},
  };
  for (const auto& c : cases) EXPECT_EQ(checkRelease(at(c.path)), c.expected) << c.path;
}

TEST_F(ReleaseServer, TheClientAnswersTheKindOfEachFailure) {
  using Result = std::variant<std::string, HttpsFailure>;
  // Failures that followed a response carry its status where the table gives one, such as 302 or
  // 404. An empty or nonexistent certificate file must end as a TLS failure, never as an
  // unverified success. The last address lacks its closing bracket, so the request cannot even
  // start.
  const struct {
    HttpsEndpoint endpoint;
    Result expected;
  } cases[] = {
      {at("/redirect"), HttpsFailure{HttpsFailureKind::redirectRefused, 302}},
      {at("/missing"), HttpsFailure{HttpsFailureKind::httpStatus, 404}},
      {at("/9000-declared"), HttpsFailure{HttpsFailureKind::declaredTooLarge, 200}},
      {at("/9000-streamed"), HttpsFailure{HttpsFailureKind::tooLarge}},
      {at("/truncated"), HttpsFailure{HttpsFailureKind::incomplete}},
      {{"https://127.0.0.1:" + port_ + "/2.1.1", ""}, HttpsFailure{HttpsFailureKind::tls}},
      {{"https://127.0.0.1:" + port_ + "/2.1.1", (*folder_ / "no-such-ca.pem").string()},
       HttpsFailure{HttpsFailureKind::tls}},
      {{"https://[::1:" + port_ + "/", caFile_}, HttpsFailure{HttpsFailureKind::cannotStart}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tallyfern::httpsGet(c.endpoint, tallyfern::kMaxReleaseBytes), c.expected)
        << c.endpoint.url;
  }
  // std::get throws if the request failed, so the body is parsed only after a success.
  const std::string body = std::get<std::string>(tallyfern::httpsGet(at("/2.1.1"), 8192));
  EXPECT_EQ(nlohmann::json::parse(body)["version"], "2.1.1");
  // Each kind has the release check's own text.
  EXPECT_EQ(checkRelease({"https://[::1:" + port_ + "/", caFile_}),
            Answer::error("Connection unavailable"));
}

TEST_F(ReleaseServer, ARequestGivesUpAtOnceWhenTheHostShutsDown) {
  std::stop_source shutdown;
  const auto began = std::chrono::steady_clock::now();
  // The request blocks, so it runs on its own thread while this one asks for the stop.
  auto request = std::async(std::launch::async, [&] {
    return tallyfern::httpsGet(at("/stall"), 8192, "application/json", shutdown.get_token());
  });
  // Gives the request time to reach the stalling server; stopping sooner could exercise the
  // not-yet-sent case, which is checked separately below.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  shutdown.request_stop();
  EXPECT_EQ(request.get(),
            (std::variant<std::string, HttpsFailure>(HttpsFailure{HttpsFailureKind::cancelled})));
  // Well before the server's stall (8 s) or the client's own time limit (10 s) ends.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
  // A request asked for after shut-down began is not sent at all.
  EXPECT_EQ(checkRelease(at("/2.1.1"), shutdown.get_token()),
            Answer::error("Version check unavailable"));
}

TEST_F(ReleaseServer, VerifiesCertificatesAndSpeaksOnlyHttps) {
  // Without the test's own authority the certificate is not trusted.
  EXPECT_EQ(checkRelease({"https://127.0.0.1:" + port_ + "/2.1.1", ""}),
            Answer::error("Server unavailable"));
  // The right authority is supplied here, so the scheme alone is the reason for the refusal.
  EXPECT_EQ(checkRelease({"http://127.0.0.1:" + port_ + "/2.1.1", caFile_}),
            Answer::error("Server unavailable"));
}

TEST_F(ReleaseServer, TwoChecksInQuickSuccessionBothAnswer) {
  auto first = std::async(std::launch::async, [] { return checkRelease(at("/2.1.1")); });
  // Both requests are started before either is awaited, and their answers differ, so a mix-up
  // between them would show.
  auto second = std::async(std::launch::async, [] { return checkRelease(at("/10.0.0")); });
  EXPECT_EQ(first.get(), Answer::value("2.1.1"));
  EXPECT_EQ(second.get(), Answer::value("10.0.0"));
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before it is overwritten, and a null value clears the variable. Only
  // the name's pointer is kept, so the name must outlive the object; the callers pass literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  // A copy would restore the variable a second time.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(ReleaseServer, WorksThroughTheUsersHttpsProxy) {
  // The proxy's own answer to CONNECT is not the server's answer and must not be judged as one.
  const std::string proxy = "http://127.0.0.1:" + proxyPort_;
  // The other variables are cleared so that settings of the machine running the test cannot choose
  // another proxy or exempt the loopback address from this one.
  ScopedEnv httpsProxy("https_proxy", proxy.c_str()), allProxy("ALL_PROXY", nullptr),
      noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
  EXPECT_EQ(checkRelease(at("/2.1.1")), Answer::value("2.1.1"));
  EXPECT_EQ(checkRelease(at("/redirect")), Answer::error("Update unavailable"));
  // One line for each of the two checks shows that both went through the proxy and that the
  // redirect caused no further connection.
  EXPECT_EQ(readFile(proxyLog_), "127.0.0.1:" + port_ + "\n127.0.0.1:" + port_ + "\n");
}

TEST(ReleaseCheck, NoServerListeningAnswersServerUnavailable) {
  // A port that was just free: bind, read its number, close.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  // Zero-initialisation leaves the port at 0, which asks the system to pick a free one.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // Overwrites the address with the bound one, which now holds the port chosen.
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  // Nothing ever listened on this socket, and closing it leaves the port unused, so the connection
  // is refused.
  close(s);
  const std::string url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  EXPECT_EQ(checkRelease({url, ""}), Answer::error("Server unavailable"));
}

}  // namespace
