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

// Where a command's body runs: to completion inside dispatch on the main thread, or as one job
// on a worker pool.
enum class RunsOn { main, worker };

// The worker pool a worker command's job goes to. Saves have their own, so that a save never
// waits behind network requests.
enum class Lane { files, network };

struct Command {
  std::string_view name;
  std::vector<Argument> arguments;
  RunsOn runsOn;
  Lane lane = Lane::network;
  // The answer of a worker command whose job ends abnormally.
  std::string_view jobFailure = {};
  // Receives the decoded arguments (declared keys only); it may move them out.
  std::function<Answer(nlohmann::json& arguments)> run;
};

using Reply = std::function<void(Answer)>;
using PostToMain = std::function<void(std::function<void()>)>;

struct WorkerLanes {
  WorkerPool& files;
  WorkerPool& network;
};

class CommandBridge {
 public:
  CommandBridge(std::vector<Command> commands, WorkerLanes lanes, PostToMain postToMain);

  // Called on the main thread; `reply` is always called on the main thread, at most once (a
  // job dropped at shut-down never answers).
  void dispatch(std::string_view name, nlohmann::json arguments, Reply reply) const;

 private:
  std::vector<Command> commands_;
  WorkerLanes lanes_;
  PostToMain postToMain_;
};

}  // namespace tallyfern
