#include "bridge/commands.h"

#include "updates/release_check.h"

namespace tallyfern {

std::vector<Command> programCommands(Shell& shell) {
  const auto open = [&shell](std::string_view address) { return shell.openAddress(address); };
  return {
      {"save_export",
       {{"filename", ArgumentType::string},
        {"base64", ArgumentType::string},
        {"greek", ArgumentType::boolean}},
       "Export unavailable",
       [&shell](nlohmann::json& args) {
         return saveExport(
             {std::move(args["filename"].get_ref<std::string&>()),
              std::move(args["base64"].get_ref<std::string&>()), args["greek"].get<bool>()},
             [&shell](const SaveDialogRequest& request) { return shell.showSaveDialog(request); });
       }},
      {"check_release",
       {},
       "Version check unavailable",
       [](nlohmann::json&) { return checkRelease(releaseEndpoint()); }},
      {"open_release_notes",
       {{"greek", ArgumentType::boolean}},
       {},
       [open](nlohmann::json& args) {
         return openPage(releaseNotesAddress(args["greek"].get<bool>()), open);
       }},
      {"open_release_page",
       {},
       {},
       [open](nlohmann::json&) { return openPage(config::kProductPageUrl, open); }},
      {"open_author_site",
       {},
       {},
       [open](nlohmann::json&) { return openPage(config::kAuthorSiteUrl, open); }},
  };
}

}  // namespace tallyfern
