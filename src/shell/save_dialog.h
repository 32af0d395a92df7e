// The native save dialog as the export saving sees it: what it is asked to show and what the
// user chose.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tallyfern {

struct SaveDialogRequest {
  std::string title;
  std::string filterLabel;
  std::string filterPattern;
  std::string proposedName;
  std::string extension;  // default extension, appended to a typed name that has none
  bool greek;
};

struct SaveDialogResult {
  enum class Kind { chosen, cancelled, failed, windowUnavailable, unterminated };
  Kind kind;
  std::filesystem::path path;
};

// Shows the dialog and blocks the calling thread until the user has answered.
using SaveDialog = std::function<SaveDialogResult(const SaveDialogRequest&)>;

}  // namespace tallyfern
