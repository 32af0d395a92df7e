/*
 * Builds the table CommandBridge dispatches from. Saving and the release check may block, so they
 * run as jobs on separate lanes; the commands that open a page run on the main thread. The
 * closures hold the shell by reference, so it must outlive the table and every job made from it.
 */
#include "bridge/commands.h"

#include "exports/save_export.h"
#include "updates/release_check.h"

namespace tallyfern {

std::vector<Command> programCommands(Shell& shell, std::stop_token shutdown) {
  const auto open = [&shell](std::string_view address) { return shell.openAddress(address); };
  return {
      {"save_export",
       {{"filename", ArgumentType::string},
        {"base64", ArgumentType::string},
        {"greek", ArgumentType::boolean}},
       RunsOn::worker,
       Lane::files,
       "Export unavailable",
       [&shell](nlohmann::json& args) {
         // decode has already checked that each key is present with its declared type, which
         // get_ref relies on.
         return saveExport(
             {std::move(args["filename"].get_ref<std::string&>()),
              std::move(args["base64"].get_ref<std::string&>()), args["greek"].get<bool>()},
             [&shell](const SaveDialogRequest& request) { return shell.showSaveDialog(request); });
       }},
      {"check_release",
       {},
       RunsOn::worker,
       Lane::network,
       "Version check unavailable",
       [shutdown](nlohmann::json&) { return checkRelease(releaseEndpoint(), shutdown); }},
      {"open_release_notes",
       {{"greek", ArgumentType::boolean}},
       RunsOn::main,
       {},
       {},
       [open](nlohmann::json& args) {
         // The document chooses only the language; the address itself comes from the host.
         return openPage(releaseNotesAddress(args["greek"].get<bool>()), open);
       }},
      {"open_release_page",
       {},
       RunsOn::main,
       {},
       {},
       [open](nlohmann::json&) { return openPage(config::kProductPageUrl, open); }},
      {"open_author_site",
       {},
       RunsOn::main,
       {},
       {},
       [open](nlohmann::json&) { return openPage(config::kAuthorSiteUrl, open); }},
  };
}

}  // namespace tallyfern
