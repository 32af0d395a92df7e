// The program's command table through the bridge, with a scripted shell: the seven-name wire
// contract as far as it exists today, argument refusals, fixed addresses and fallback texts.
#include <gtest/gtest.h>

#include <future>

#include "bridge/commands.h"
#include "test_files.h"

using namespace tallyfern;

namespace {

// These tests send named commands with JSON arguments through the real command table and bridge,
// and compare the answers. ScriptedShell stands at the far end: it records addresses instead of
// opening them, and its flags make the dialog throw or the browser fail. The Commands fixture
// joins the shell, two worker pools and the bridge, and its call() turns the callback-based
// dispatch into a blocking call.
class ScriptedShell : public Shell {
 public:
  void setCommandHandler(CommandHandler) override {}
  void postToMain(std::function<void()> task) override { task(); }
  SaveDialogResult showSaveDialog(const SaveDialogRequest&) override {
    if (dialogThrows) throw std::runtime_error("dialog ended abnormally");
    return {SaveDialogResult::Kind::cancelled, {}};
  }
  bool openAddress(std::string_view address) override {
    opened.emplace_back(address);
    return browserStarts;
  }
  std::optional<std::filesystem::path> localDataFolder() const override { return "/nonexistent"; }
  int run() override { return 0; }

  bool dialogThrows = false;
  bool browserStarts = true;
  std::vector<std::string> opened;
};

struct Commands : testing::Test {
  ScriptedShell shell;
  WorkerPool files{2};
  WorkerPool network{2};
  // Declared after the shell and the pools it refers to, so it is built last and destroyed first.
  // Tasks meant for the main thread run at once on whichever thread hands them over.
  CommandBridge bridge{
      programCommands(shell), {files, network}, [](std::function<void()> t) { t(); }};

  // Blocks until the answer arrives, which keeps the promise alive for the callback that refers to
  // it. A second answer to the same call would make set_value throw.
  Answer call(std::string_view name, nlohmann::json args) {
    std::promise<Answer> answer;
    bridge.dispatch(name, std::move(args), [&](Answer a) { answer.set_value(std::move(a)); });
    return answer.get_future().get();
  }
};

TEST_F(Commands, PagesOpenOnlyTheirFixedAddresses) {
  EXPECT_EQ(call("open_release_notes", {{"greek", false}}), Answer::value(nullptr));
  // The extra "url" member neither changes the address opened nor causes a refusal.
  EXPECT_EQ(call("open_release_notes", {{"greek", true}, {"url", "https://elsewhere"}}),
            Answer::value(nullptr));
  EXPECT_EQ(call("open_release_page", nlohmann::json::object()), Answer::value(nullptr));
  EXPECT_EQ(call("open_author_site", {{"url", "file:///etc/passwd"}}), Answer::value(nullptr));
  EXPECT_EQ(shell.opened, (std::vector<std::string>{
                              "https://tallyfern.gr/en/release-notes/",
                              "https://tallyfern.gr/el/release-notes/",
                              "https://tallyfern.gr/professional/",
                              "https://tallyfern.gr/",
                          }));
  shell.browserStarts = false;
  EXPECT_EQ(call("open_author_site", nlohmann::json::object()),
            Answer::error("Cannot open website"));
}

TEST_F(Commands, ArgumentsAreDecodedBeforeAnythingRuns) {
  EXPECT_FALSE(call("open_release_notes", nlohmann::json::object()).ok());
  // The number 1 is not taken for true.
  EXPECT_FALSE(call("open_release_notes", {{"greek", 1}}).ok());
  // Here "base64" is missing.
  EXPECT_FALSE(
      call("save_export", {{"filename", "carbon-footprint-x.json"}, {"greek", false}}).ok());
  EXPECT_EQ(call("cached_libraries", nlohmann::json::object()),
            Answer::error("command cached_libraries not found"));
  EXPECT_TRUE(shell.opened.empty());
}

TEST_F(Commands, ASaveJobEndingAbnormallyAnswersExportUnavailable) {
  // The exception must come back as an answer; otherwise call() would wait forever.
  shell.dialogThrows = true;
  EXPECT_EQ(
      call("save_export",
           {{"filename", "carbon-footprint-x.json"}, {"base64", base64("{}")}, {"greek", false}}),
      Answer::error("Export unavailable"));
  // The lock was released on the way out.
  shell.dialogThrows = false;
  // The same request now reaches the dialog, whose cancellation answers false.
  EXPECT_EQ(
      call("save_export",
           {{"filename", "carbon-footprint-x.json"}, {"base64", base64("{}")}, {"greek", false}}),
      Answer::value(false));
}

}  // namespace
