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
       [&shell](const nlohmann::json& args) {
         return saveExport(
             {args["filename"].get<std::string>(), args["base64"].get<std::string>(),
              args["greek"].get<bool>()},
             [&shell](const SaveDialogRequest& request) { return shell.showSaveDialog(request); });
       }},
      {"check_release",
       {},
       "Version check unavailable",
       [](const nlohmann::json&) { return checkRelease(releaseEndpoint()); }},
      {"open_release_notes",
       {{"greek", ArgumentType::boolean}},
       {},
       [open](const nlohmann::json& args) {
         return openPage(releaseNotesAddress(args["greek"].get<bool>()), open);
       }},
      {"open_release_page",
       {},
       {},
       [open](const nlohmann::json&) { return openPage(config::kProductPageUrl, open); }},
      {"open_author_site",
       {},
       {},
       [open](const nlohmann::json&) { return openPage(config::kAuthorSiteUrl, open); }},
  };
}

}  // namespace tallyfern
