// The save_export command: checks, native save dialog, extension check and atomic write.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "bridge/answer.h"
#include "exports/atomic_write.h"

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

struct SaveExportRequest {
  std::string filename;
  std::string base64;
  bool greek;
};

Answer saveExport(const SaveExportRequest& request, const SaveDialog& dialog,
                  platform::FileSystem& fs = platform::systemFileSystem());

}  // namespace tallyfern
