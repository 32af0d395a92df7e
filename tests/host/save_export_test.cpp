// save_export from the checks to the file on disk, with a scripted dialog in place of GTK's.
#include "exports/save_export.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "faulty_file_system.h"
#include "temp_folder.h"
#include "test_files.h"

using tallyfern::Answer;
using tallyfern::SaveDialogRequest;
using tallyfern::SaveDialogResult;
using tallyfern::saveExport;
using Kind = SaveDialogResult::Kind;

namespace {

// These tests drive saveExport from request to finished file, with a scripted dialog answering in
// the user's place. A request is checked first, then the dialog is shown, then the chosen path is
// checked and written, and each stage has its own error text. Only one save may be in progress in
// the whole process, so several tests end with another save to prove that the lock was freed.
// kJson is the valid request most of them share.
const tallyfern::SaveExportRequest kJson{"carbon-footprint-2025.json", base64("{\"year\":2025}"),
                                         false};

// A dialog that notes each request it is shown and gives the same result every time. The callable
// from dialog() points back to this object, so the object must outlive it.
struct Scripted {
  SaveDialogResult result;
  std::vector<SaveDialogRequest> shown;
  tallyfern::SaveDialog dialog() {
    return [this](const SaveDialogRequest& r) {
      shown.push_back(r);
      return result;
    };
  }
};

TEST(SaveExport, ShowsTheDialogWithTitleFilterNameAndExtension) {
  TempFolder folder;
  Scripted english{{Kind::cancelled, {}}};
  EXPECT_EQ(saveExport(kJson, english.dialog()), Answer::value(false));
  Scripted greek{{Kind::cancelled, {}}};
  // The language flag changes the title; the filter label is checked to stay "Excel (*.xlsm)".
  saveExport({"carbon-footprint-ekn-a20-preview-not-for-submission.xlsm", base64(workbook()), true},
             greek.dialog());
  // Stops the test here if no dialog was shown, since the lines below index the first entry.
  ASSERT_EQ(english.shown.size(), 1u);
  EXPECT_EQ(english.shown[0].title, "Save as");
  EXPECT_EQ(english.shown[0].filterLabel, "JSON (*.json)");
  EXPECT_EQ(english.shown[0].filterPattern, "*.json");
  EXPECT_EQ(english.shown[0].proposedName, "carbon-footprint-2025.json");
  EXPECT_EQ(english.shown[0].extension, "json");
  ASSERT_EQ(greek.shown.size(), 1u);
  EXPECT_EQ(greek.shown[0].title, "Αποθήκευση ως");
  EXPECT_EQ(greek.shown[0].filterLabel, "Excel (*.xlsm)");
}

TEST(SaveExport, AnswersEachDialogOutcome) {
  TempFolder folder;
  const std::string inFolder = (folder / "carbon-footprint-2025.json").string();
  // The extension is compared without regard to case, so "My Report.JSON" is accepted and keeps
  // its spelling. ".json" is refused because a name that is only a dot and letters has no
  // extension. A relative path is refused even with the right extension.
  struct Case {
    SaveDialogResult dialog;
    Answer expected;
  } cases[] = {
      {{Kind::windowUnavailable, {}}, Answer::error("Window unavailable")},
      {{Kind::failed, {}}, Answer::error("Save dialog unavailable")},
      {{Kind::unterminated, {}}, Answer::error("Invalid destination")},
      {{Kind::cancelled, {}}, Answer::value(false)},
      {{Kind::chosen, (folder / "report.csv").string()},
       Answer::error("Choose the matching file extension")},
      {{Kind::chosen, (folder / "report").string()},
       Answer::error("Choose the matching file extension")},
      {{Kind::chosen, (folder / ".json").string()},
       Answer::error("Choose the matching file extension")},
      {{Kind::chosen, "report.json"}, Answer::error("Invalid destination")},
      {{Kind::chosen, (folder / "missing/report.json").string()},
       Answer::error("Cannot create file")},
      {{Kind::chosen, (folder / "My Report.JSON").string()}, Answer::value(true)},
      {{Kind::chosen, inFolder}, Answer::value(true)},
  };
  for (const auto& c : cases) {
    Scripted dialog{c.dialog};
    EXPECT_EQ(saveExport(kJson, dialog.dialog()), c.expected) << c.dialog.path;
  }
  EXPECT_EQ(readFile(inFolder), "{\"year\":2025}");
  EXPECT_EQ(readFile(folder / "My Report.JSON"), "{\"year\":2025}");
  // The refusal came before anything was created on disk.
  EXPECT_FALSE(std::filesystem::exists(folder / "report.csv"));
}

TEST(SaveExport, AFailedRenameAnswersCannotSaveExportAndKeepsTheOldFile) {
  // The fault strikes at the rename, when the new contents have already been written beside the
  // target.
  FaultyFileSystem fs(Fault::rename);
  TempFolder folder;
  const auto target = folder / "carbon-footprint-2025.json";
  writeFile(target, "{\"old\":true}");
  Scripted dialog{{Kind::chosen, target.string()}};
  EXPECT_EQ(saveExport(kJson, dialog.dialog(), fs), Answer::error("Cannot save export"));
  EXPECT_EQ(readFile(target), "{\"old\":true}");
  // Only the old file is left, so the temporary one was cleaned up.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(SaveExport, RefusedRequestsNeverReachTheDialog) {
  Scripted dialog{{Kind::chosen, "/tmp/never"}};
  // The request's own file name must match in case, unlike the path chosen in the dialog.
  EXPECT_EQ(saveExport({"carbon-footprint-2025.JSON", kJson.base64, false}, dialog.dialog()),
            Answer::error("Invalid export format"));
  // Four characters is a valid Base64 length, so it is the characters themselves that are refused.
  EXPECT_EQ(saveExport({"carbon-footprint-2025.json", "%%%%", false}, dialog.dialog()),
            Answer::error("Invalid export data"));
  EXPECT_TRUE(dialog.shown.empty());
}

TEST(SaveExport, ASecondSaveWhileTheFirstDialogIsOpenIsRefusedWithoutADialog) {
  // Two promises fix the order of events: the first reports that the dialog is open, the second
  // holds it open until the test lets it go.
  std::promise<void> dialogOpen, userAnswers;
  // Atomic because the dialog runs on another thread than the check.
  std::atomic<int> dialogs = 0;
  auto blocking = [&](const SaveDialogRequest&) {
    ++dialogs;
    dialogOpen.set_value();
    userAnswers.get_future().wait();
    return SaveDialogResult{Kind::cancelled, {}};
  };
  auto first = std::async(std::launch::async, [&] { return saveExport(kJson, blocking); });
  // From here on the first save is inside its dialog and holds the lock, so the second attempt
  // cannot come too early.
  dialogOpen.get_future().wait();
  Scripted never{{Kind::cancelled, {}}};
  EXPECT_EQ(saveExport(kJson, never.dialog()), Answer::error("Another export is in progress"));
  EXPECT_TRUE(never.shown.empty());
  // Must precede first.get(), which would otherwise wait forever for the open dialog.
  userAnswers.set_value();
  EXPECT_EQ(first.get(), Answer::value(false));
  EXPECT_EQ(dialogs, 1);
  // Cancelling freed the lock.
  Scripted next{{Kind::cancelled, {}}};
  EXPECT_EQ(saveExport(kJson, next.dialog()), Answer::value(false));
  EXPECT_EQ(next.shown.size(), 1u);
}

TEST(SaveExport, AFailedSaveFreesTheLock) {
  Scripted failing{{Kind::failed, {}}};
  EXPECT_EQ(saveExport(kJson, failing.dialog()), Answer::error("Save dialog unavailable"));
  auto throwing = [](const SaveDialogRequest&) -> SaveDialogResult {
    throw std::runtime_error("x");
  };
  // saveExport lets the dialog's exception through to its caller, and the lock must be freed on
  // that path too.
  EXPECT_THROW(saveExport(kJson, throwing), std::runtime_error);
  Scripted next{{Kind::cancelled, {}}};
  EXPECT_EQ(saveExport(kJson, next.dialog()), Answer::value(false));
}

}  // namespace
