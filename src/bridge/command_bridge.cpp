/*
 * Turns a named request into one run of a table entry. dispatch finds the command, decode checks
 * the arguments against its declaration, and the body runs either at once or as a pool job whose
 * answer travels back through postToMain_. An unknown name or a bad argument is answered
 * immediately, before any command body runs.
 */
#include "bridge/command_bridge.h"

#include <algorithm>
#include <optional>
#include <variant>

namespace tallyfern {
namespace {

std::string_view typeName(ArgumentType type) {
  return type == ArgumentType::string ? "a string" : "a boolean";
}

bool hasType(const nlohmann::json& value, ArgumentType type) {
  return type == ArgumentType::string ? value.is_string() : value.is_boolean();
}

// The declared arguments, or the shell's own refusal text. Values are moved out, never copied:
// an export's Base64 text is large.
std::variant<nlohmann::json, std::string> decode(const Command& command, nlohmann::json& given) {
  const std::string prefix = "command " + std::string(command.name) + ": ";
  if (!given.is_object()) return prefix + "arguments must be an object";
  nlohmann::json decoded = nlohmann::json::object();
  // Declared order decides which refusal is reported when several keys are wrong. Undeclared keys
  // are ignored without an error.
  for (const Argument& argument : command.arguments) {
    const auto found = given.find(argument.key);
    if (found == given.end()) return prefix + "missing required key " + std::string(argument.key);
    if (!hasType(*found, argument.type)) {
      return prefix + "invalid type for key " + std::string(argument.key) + ", expected " +
             std::string(typeName(argument.type));
    }
    decoded[std::string(argument.key)] = std::move(*found);
  }
  return decoded;
}

}  // namespace

CommandBridge::CommandBridge(std::vector<Command> commands, WorkerLanes lanes,
                             PostToMain postToMain)
    : commands_(std::move(commands)), lanes_(lanes), postToMain_(std::move(postToMain)) {}

void CommandBridge::dispatch(std::string_view name, nlohmann::json arguments, Reply reply) const {
  const auto command = std::find_if(commands_.begin(), commands_.end(),
                                    [&](const Command& c) { return c.name == name; });
  if (command == commands_.end()) {
    reply(Answer::error("command " + std::string(name) + " not found"));
    return;
  }
  auto decoded = decode(*command, arguments);
  if (auto* refusal = std::get_if<std::string>(&decoded)) {
    reply(Answer::error(*refusal));
    return;
  }
  if (command->runsOn == RunsOn::main) {
    reply(command->run(std::get<nlohmann::json>(decoded)));
    return;
  }
  WorkerPool& pool = command->lane == Lane::files ? lanes_.files : lanes_.network;
  // The job owns copies of the body, failure text and post function and refers to nothing in the
  // bridge, so it can outlast it.
  pool.submit([run = command->run, failure = std::string(command->jobFailure),
               args = std::move(std::get<nlohmann::json>(decoded)), reply = std::move(reply),
               post = postToMain_]() mutable {
    std::optional<Answer> answer;
    // An exception leaving the job would end the whole program, as nothing in the pool's thread
    // catches it.
    try {
      answer = run(args);
    } catch (...) {
      answer = Answer::error(failure);
    }
    // The reply moves into the posted task, so the worker never calls it.
    post([reply = std::move(reply), answer = std::move(*answer)]() mutable { reply(answer); });
  });
}

}  // namespace tallyfern
