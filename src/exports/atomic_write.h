// Atomic replacement of a file: a temporary file beside the target is written, flushed to the
// device and renamed over the target; on any failure it is removed and the target is untouched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/file_system.h"
#include "platform/random_source.h"

namespace tallyfern {

enum class WriteOutcome { written, invalidDestination, cannotCreate, cannotSave };

// The temporary file's name: ".carbon-export-" + 32 lower-case hex digits + ".tmp".
std::string temporaryName(std::span<const std::uint8_t, 16> random);

// A file replaced keeps its access rights (and its owner where the system permits).
WriteOutcome writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                             platform::FileSystem& fs = platform::systemFileSystem(),
                             platform::RandomSource& random = platform::systemRandom());

}  // namespace tallyfern
