// The command bridge: exact names, argument decoding, blocking jobs on the pool and their
// fallback texts, answers in completion order.
#include "bridge/command_bridge.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <queue>

#include "test_files.h"

using namespace tallyfern;

namespace {

// Stands in for the main loop: tasks posted from workers run when the test drains them.
class MainLoop {
 public:
  void post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push(std::move(task));
    ready_.notify_one();
  }
  void runOne() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return !tasks_.empty(); });
    auto task = std::move(tasks_.front());
    tasks_.pop();
    lock.unlock();
    task();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::queue<std::function<void()>> tasks_;
};

struct Fixture : testing::Test {
  WorkerPool pool{4};
  MainLoop loop;
  std::promise<void> releaseSlow;
  std::shared_future<void> slowReleased = releaseSlow.get_future().share();
  CommandBridge bridge{
      {
          {"echo",
           {{"text", ArgumentType::string}, {"loud", ArgumentType::boolean}},
           {},
           [](nlohmann::json& a) { return Answer::value(a); }},
          {"slow",
           {},
           "Slow unavailable",
           [this](nlohmann::json&) {
             slowReleased.wait();
             return Answer::value("slow");
           }},
          {"fast", {}, "Fast unavailable", [](nlohmann::json&) { return Answer::value("fast"); }},
          {"broken",
           {},
           "Broken unavailable",
           [](nlohmann::json&) -> Answer { throw std::runtime_error("job ended"); }},
      },
      pool,
      [this](std::function<void()> task) { loop.post(std::move(task)); }};

  std::vector<Answer> answers;
  void call(std::string_view name, const nlohmann::json& args) {
    bridge.dispatch(name, args, [this](Answer a) { answers.push_back(std::move(a)); });
  }
};

TEST_F(Fixture, ImmediateCommandsDecodeDeclaredArgumentsAndIgnoreExtraKeys) {
  call("echo", {{"text", "a"}, {"loud", false}, {"extra", 1}});
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], Answer::value({{"text", "a"}, {"loud", false}}));
}

TEST_F(Fixture, RefusesUnknownNamesAndBadArgumentsWithoutRunning) {
  const std::vector<std::pair<std::string, nlohmann::json>> refused = {
      {"Echo", {{"text", "a"}, {"loud", true}}},
      {"echo ", {{"text", "a"}, {"loud", true}}},
      {"echo", {{"loud", true}}},
      {"echo", {{"text", 1}, {"loud", true}}},
      {"echo", {{"text", "a"}, {"loud", "true"}}},
      {"echo", {{"Text", "a"}, {"loud", true}}},
      {"echo", nlohmann::json::array()},
  };
  for (const auto& [name, args] : refused) call(name, args);
  ASSERT_EQ(answers.size(), refused.size());
  for (const auto& a : answers) EXPECT_FALSE(a.ok());
  EXPECT_EQ(answers[0].errorText(), "command Echo not found");
  EXPECT_EQ(answers[2].errorText(), "command echo: missing required key text");
  EXPECT_EQ(answers[4].errorText(), "command echo: invalid type for key loud, expected a boolean");
}

TEST_F(Fixture, BlockingCommandsAnswerOnTheMainLoopInCompletionOrder) {
  call("slow", nlohmann::json::object());
  call("fast", nlohmann::json::object());
  ASSERT_TRUE(answers.empty()) << answers[0].errorText();  // nothing answers inside dispatch
  loop.runOne();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], Answer::value("fast"));
  releaseSlow.set_value();
  loop.runOne();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], Answer::value("slow"));
}

TEST_F(Fixture, AJobThatEndsAbnormallyAnswersItsFallbackText) {
  call("broken", nlohmann::json::object());
  loop.runOne();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], Answer::error("Broken unavailable"));
}

}  // namespace
