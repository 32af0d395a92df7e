// The save_export command: checks, native save dialog, extension check and atomic write.
#pragma once

#include <string>

#include "bridge/answer.h"
#include "exports/atomic_write.h"
#include "shell/save_dialog.h"

namespace tallyfern {

struct SaveExportRequest {
  std::string filename;
  std::string base64;
  bool greek;
};

Answer saveExport(const SaveExportRequest& request, const SaveDialog& dialog,
                  platform::FileSystem& fs = platform::systemFileSystem());

}  // namespace tallyfern
