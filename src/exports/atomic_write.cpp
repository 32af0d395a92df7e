#include "exports/atomic_write.h"

#include <array>

namespace tallyfern {

std::string temporaryName(std::span<const std::uint8_t, 16> random) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = ".carbon-export-";
  for (std::uint8_t b : random) {
    name += kHex[b >> 4];
    name += kHex[b & 0xF];
  }
  name += ".tmp";
  return name;
}

WriteOutcome writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                             platform::FileSystem& fs, platform::RandomSource& random) {
  // A bare root, an empty path or a bare name has no folder to put the temporary file in.
  if (!path.has_filename() || !path.has_parent_path()) return WriteOutcome::invalidDestination;
  const std::filesystem::path folder = path.parent_path();
  std::array<std::uint8_t, 16> drawn{};
  if (!random.fill(drawn)) return WriteOutcome::cannotCreate;
  const std::filesystem::path temporary =
      folder / temporaryName(std::span<const std::uint8_t, 16>(drawn));

  auto file = fs.createExclusive(temporary, path);
  if (!file) return WriteOutcome::cannotCreate;
  bool saved = file->write(bytes) && file->flush();
  // Closed on every path, before the rename (Windows renames no open file); a failed close
  // counts as a failed write.
  saved = file->close() && saved;
  file.reset();
  if (!saved || !fs.replace(temporary, path)) {
    fs.remove(temporary);
    return WriteOutcome::cannotSave;
  }
  // Makes the rename itself durable; the file is already in place, so a failure is ignored.
  fs.flushFolder(folder);
  return WriteOutcome::written;
}

}  // namespace tallyfern
