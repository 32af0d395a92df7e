// The system's own file system and random source with one chosen step made to fail, and the
// temporary file's path recorded, for the fault tests of the atomic write.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/random_source.h"

enum class Fault { none, create, write, flush, close, rename, random };

class FaultyFileSystem : public tallyfern::platform::FileSystem {
 public:
  explicit FaultyFileSystem(Fault fault) : fault_(fault) {}

  std::unique_ptr<tallyfern::platform::WritableFile> createExclusive(
      const std::filesystem::path& path, const std::filesystem::path& permissionsOf) override {
    temporary = path;
    calls.push_back("create");
    if (fault_ == Fault::create) return nullptr;
    auto file = real().createExclusive(path, permissionsOf);
    if (!file) return nullptr;
    return std::make_unique<File>(std::move(file), fault_, calls);
  }
  bool replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
    calls.push_back("replace");
    return fault_ != Fault::rename && real().replace(from, to);
  }
  bool remove(const std::filesystem::path& path) override {
    calls.push_back("remove");
    return real().remove(path);
  }
  bool flushFolder(const std::filesystem::path& folder) override {
    calls.push_back("flush folder " + folder.filename().string());
    return real().flushFolder(folder);
  }
  std::optional<std::vector<std::uint8_t>> readNoFollow(const std::filesystem::path& path,
                                                        std::size_t limit) override {
    return real().readNoFollow(path, limit);
  }

  std::filesystem::path temporary;
  // The calls in order, the file's own included.
  std::vector<std::string> calls;

 private:
  // Writes half the bytes before failing, so that a partial file exists to be cleaned up.
  class File : public tallyfern::platform::WritableFile {
   public:
    File(std::unique_ptr<WritableFile> real, Fault fault, std::vector<std::string>& calls)
        : real_(std::move(real)), fault_(fault), calls_(calls) {}
    ~File() override { calls_.push_back("destroy"); }
    bool write(std::span<const std::uint8_t> bytes) override {
      calls_.push_back("write");
      if (fault_ != Fault::write) return real_->write(bytes);
      real_->write(bytes.first(bytes.size() / 2));
      return false;
    }
    bool flush() override {
      calls_.push_back("flush");
      return fault_ != Fault::flush && real_->flush();
    }
    bool close() override {
      calls_.push_back("close");
      return real_->close() && fault_ != Fault::close;
    }

   private:
    std::unique_ptr<WritableFile> real_;
    Fault fault_;
    std::vector<std::string>& calls_;
  };

  static tallyfern::platform::FileSystem& real() { return tallyfern::platform::systemFileSystem(); }
  Fault fault_;
};

// The system's random source, or one that fails, or one that always draws the same bytes.
class ScriptedRandom : public tallyfern::platform::RandomSource {
 public:
  enum class Mode { system, fails, fixed };
  explicit ScriptedRandom(Mode mode) : mode_(mode) {}
  bool fill(std::span<std::uint8_t> out) override {
    if (mode_ == Mode::system) return tallyfern::platform::systemRandom().fill(out);
    for (auto& b : out) b = 0xab;
    return mode_ == Mode::fixed;
  }

 private:
  Mode mode_;
};
