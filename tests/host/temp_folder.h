// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/random_source.h"

// Draws a random name, creates the folder during construction and deletes its whole tree in the
// destructor, so a constructed object has a directory of its own for as long as it lives.
class TempFolder {
 public:
  TempFolder() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::array<std::uint8_t, 8> random{};
      if (!tallyfern::platform::systemRandom().fill(random)) break;
      std::string name = "tallyfern-host-";
      for (std::uint8_t b : random) name += "0123456789abcdef"[b & 0xF];
      path_ = std::filesystem::temp_directory_path() / name;
      // False means the name is already taken, so the loop draws another; other failures throw.
      if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("cannot create a temporary folder");
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
