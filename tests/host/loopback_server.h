// The loopback HTTPS server of the host tests (release_server.py) with a fresh self-signed
// certificate, started once per suite and stopped with it.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "test_files.h"

extern char** environ;

struct LoopbackServer {
  std::string caFile, port, portFile;
  pid_t pid = -1;

  // Writes the certificate into `folder` and starts the server, which serves files from
  // `served` when given. Answers false when the certificate or the server could not be made.
  bool start(const std::filesystem::path& folder, const std::string& served = "") {
    const std::string cert = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
    const std::string make = std::string(OPENSSL_EXECUTABLE) +
                             " req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1"
                             " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1 -keyout " +
                             key + " -out " + cert + " 2>/dev/null";
    if (std::system(make.c_str()) != 0) return false;
    caFile = cert;
    portFile = (folder / "port").string();
    std::vector<const char*> argv = {PYTHON3_SYSTEM, RELEASE_SERVER_SCRIPT, cert.c_str(),
                                     key.c_str(), portFile.c_str()};
    if (!served.empty()) argv.push_back(served.c_str());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, PYTHON3_SYSTEM, nullptr, nullptr, const_cast<char**>(argv.data()),
                    environ) != 0) {
      return false;
    }
    for (int i = 0; i < 100 && !std::filesystem::exists(portFile); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    port = readFile(portFile);
    return !port.empty();
  }

  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
  }
};
