/*
 * Carries one save from request to file: it takes the process-wide lock, checks the request, asks
 * for a destination, compares that name's extension with the format and hands the bytes to the
 * atomic writer. A stage that fails ends the command with an error text, so the writer is reached
 * only after the checks pass. A true value means the file was written, false that the user
 * cancelled.
 */
#include "exports/save_export.h"

#include <exception>
#include <mutex>
#include <optional>
#include <variant>

#include "exports/export_format.h"
#include "exports/utf8.h"

namespace tallyfern {
namespace {

// One save at a time across the whole process; tried, never waited for.
std::mutex saveLock;

// Folds A to Z only, by adding 32 (P, 80, becomes p, 112), so the result does not depend on the
// locale; other bytes must match exactly.
bool asciiCaseEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The chosen file's name as UTF-8 bytes: as stored on POSIX systems, converted from UTF-16 on
// Windows, where a name that is not valid UTF-16 has none.
std::optional<std::string> nameBytes(const std::filesystem::path& path) {
  try {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool chosenExtensionMatches(const std::filesystem::path& path, std::string_view extension) {
  const auto name = nameBytes(path);
  // The parts are views into the string held by name, which therefore has to outlive them as a
  // local.
  const auto parts = name ? splitName(*name) : std::nullopt;
  return parts && isValidUtf8(parts->extension) && asciiCaseEqual(parts->extension, extension);
}

Answer saveLocked(const SaveExportRequest& request, const SaveDialog& dialog,
                  platform::FileSystem& fs) {
  auto checked = checkExport(request.filename, request.base64);
  if (auto* failure = std::get_if<std::string>(&checked)) return Answer::error(*failure);
  // Refers into checked, so the decoded bytes are not copied and stay alive until the write
  // returns.
  const auto& file = std::get<CheckedExport>(checked);

  const SaveDialogResult chosen = dialog({
      .title = request.greek ? "Αποθήκευση ως" : "Save as",
      .filterLabel = std::string(file.format.filterLabel),
      .filterPattern = std::string(file.format.filterPattern),
      .proposedName = request.filename,
      .extension = std::string(file.format.extension),
      .greek = request.greek,
  });
  switch (chosen.kind) {
    case SaveDialogResult::Kind::windowUnavailable:
      return Answer::error("Window unavailable");
    case SaveDialogResult::Kind::failed:
      return Answer::error("Save dialog unavailable");
    case SaveDialogResult::Kind::cancelled:
      return Answer::value(false);
    case SaveDialogResult::Kind::unterminated:
      return Answer::error("Invalid destination");
    case SaveDialogResult::Kind::chosen:
      break;
  }
  // The chosen name can differ from the proposed one, so its extension is tested anew: for pdf,
  // report.PDF passes, while report and report.txt are refused.
  if (!chosenExtensionMatches(chosen.path, file.format.extension)) {
    return Answer::error("Choose the matching file extension");
  }
  switch (writeAtomically(chosen.path, file.bytes, fs)) {
    case WriteOutcome::written:
      return Answer::value(true);
    case WriteOutcome::invalidDestination:
      return Answer::error("Invalid destination");
    case WriteOutcome::cannotCreate:
      return Answer::error("Cannot create file");
    case WriteOutcome::cannotSave:
      break;
  }
  return Answer::error("Cannot save export");
}

}  // namespace

Answer saveExport(const SaveExportRequest& request, const SaveDialog& dialog,
                  platform::FileSystem& fs) {
  // Held through the dialog and the write, so a request from another thread meanwhile is refused
  // at once instead of queueing behind an open dialog.
  std::unique_lock lock(saveLock, std::try_to_lock);
  if (!lock.owns_lock()) return Answer::error("Another export is in progress");
  return saveLocked(request, dialog, fs);
}

}  // namespace tallyfern
