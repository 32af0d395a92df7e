// Cost of the library cache: a cold cached_libraries over a full cache (60 catalogue files of
// about 2,000,000 bytes carrying the same 26 libraries), and sync_libraries of a
// 2,000,000-byte catalogue over loopback HTTPS into a cache holding one file. Prints medians.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "catalogue_signer.h"
#include "temp_folder.h"
#include "test_files.h"
#include "updates/https_client.h"
#include "updates/library_cache.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A pack of about `bytes` bytes: 300 factors with notes of the length that fills it.
std::string sizedPack(const std::string& id, std::size_t bytes) {
  nlohmann::json pack = packValue(id, 300);
  const std::size_t base = pack.dump().size();
  const std::size_t note = bytes > base ? (bytes - base) / 300 : 0;
  for (auto& factor : pack["factors"])
    factor["notes"] = std::string(note > 12 ? note - 12 : 0, 'n');
  return pack.dump();
}

std::vector<std::string> packs(int count, std::size_t each, const std::string& prefix = "gr-") {
  std::vector<std::string> list;
  for (int i = 0; i < count; ++i)
    list.push_back(sizedPack(prefix + std::to_string(2000 + i), each));
  return list;
}

// A catalogue of `libraries` that differs from others by `variant` spaces in its payload.
std::string catalogueFile(const CatalogueSigner& signer, const std::vector<std::string>& libraries,
                          int variant) {
  return signer.envelope(CatalogueSigner::payloadOf(libraries) + std::string(variant, ' '));
}

}  // namespace

int main() {
  const tallyfern::HttpsLibrary https;
  const CatalogueSigner signer;
  // Sized so that a catalogue of all 26, escaped twice over, stays just under 2,000,000 bytes.
  const std::vector<std::string> library26 = packs(26, 68'000);
  std::printf("catalogue of 26 libraries: %zu bytes\n", catalogueFile(signer, library26, 0).size());

  // Cold load of a full cache.
  {
    TempFolder data;
    const auto folder = data.path() / "signed-libraries";
    std::filesystem::create_directories(folder);
    std::size_t total = 0;
    for (int i = 0; i < 60; ++i) {
      const std::string file = catalogueFile(signer, library26, i);
      total += file.size();
      writeFile(folder / (tallyfern::sha256Hex(file) + ".json"), file);
    }
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
      const auto start = Clock::now();
      const auto answer = tallyfern::cachedLibraries({folder, signer.publicHex()});
      runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      if (!answer.ok() || answer.json().size() != 26) {
        std::fprintf(stderr, "cached_libraries failed: %s\n", answer.errorText().c_str());
        return 1;
      }
    }
    std::printf(
        "cached_libraries, 60 files (%.1f MB, mean %.0f bytes), 26 libraries: median %.3f s"
        " (target <= 1.5 s)\n",
        total / 1e6, total / 60.0, median(runs));
  }

  // Sync over loopback.
  TempFolder server;
  const std::string cert = (server / "cert.pem").string(), key = (server / "key.pem").string();
  const std::string make = std::string(OPENSSL_EXECUTABLE) +
                           " req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1"
                           " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1 -keyout " +
                           key + " -out " + cert + " 2>/dev/null";
  if (std::system(make.c_str()) != 0) return 1;
  std::filesystem::create_directory(server / "served");
  const std::string portFile = (server / "port").string(), served = (server / "served").string();
  const char* argv[] = {PYTHON3_SYSTEM,   RELEASE_SERVER_SCRIPT, cert.c_str(), key.c_str(),
                        portFile.c_str(), served.c_str(),        nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, PYTHON3_SYSTEM, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return 1;
  }
  for (int i = 0; i < 200 && !std::filesystem::exists(portFile); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::string port = readFile(portFile);
  // Other packs than the load's, so that the first sync finds none of them checked.
  const std::vector<std::string> fresh = packs(26, 68'000, "gr-s");
  std::string full = catalogueFile(signer, fresh, 0);
  full.insert(full.size() - 1, std::string(2'000'000 - full.size(), ' '));
  writeFile(server / "served" / "full.json", full);
  const tallyfern::HttpsEndpoint endpoint{"https://127.0.0.1:" + port + "/catalogue/full.json",
                                          cert};
  const std::vector<std::string> first(fresh.begin(), fresh.begin() + 25);
  std::vector<double> runs;
  for (int run = 0; run < 7; ++run) {
    TempFolder data;
    const auto folder = data.path() / "signed-libraries";
    std::filesystem::create_directories(folder);
    const std::string one = catalogueFile(signer, first, run);
    writeFile(folder / (tallyfern::sha256Hex(one) + ".json"), one);
    const auto start = Clock::now();
    const auto answer = tallyfern::syncLibraries({folder, signer.publicHex()}, endpoint);
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    if (!answer.ok() || answer.json().size() != 26) {
      std::fprintf(stderr, "sync_libraries failed: %s\n", answer.errorText().c_str());
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      return 1;
    }
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  // The first run checks the catalogue's packs; later ones meet them again under their digests.
  std::printf(
      "sync_libraries, %zu-byte catalogue over loopback into a one-file cache: median"
      " %.3f s (target <= 0.3 s), first run %.3f s\n",
      full.size(), median(runs), runs.front());
  return 0;
}
