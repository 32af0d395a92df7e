// The fixed command table between the document and the host: exact name dispatch, argument
// decoding, and where each command runs.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/answer.h"
#include "bridge/worker_pool.h"

namespace tallyfern {

enum class ArgumentType { string, boolean };

struct Argument {
  std::string_view key;
  ArgumentType type;
};

struct Command {
  std::string_view name;
  std::vector<Argument> arguments;
  // Empty for a command that runs on the main thread; otherwise the answer when its job fails.
  std::string_view jobFailure;
  // Receives the decoded arguments (declared keys only); it may move them out.
  std::function<Answer(nlohmann::json& arguments)> run;
};

using Reply = std::function<void(Answer)>;
using PostToMain = std::function<void(std::function<void()>)>;

class CommandBridge {
 public:
  CommandBridge(std::vector<Command> commands, WorkerPool& pool, PostToMain postToMain);

  // Called on the main thread; `reply` is always called on the main thread, once.
  void dispatch(std::string_view name, nlohmann::json arguments, Reply reply) const;

 private:
  std::vector<Command> commands_;
  WorkerPool& pool_;
  PostToMain postToMain_;
};

}  // namespace tallyfern
