// The command bridge: exact names, argument decoding, blocking jobs on the pool and their
// fallback texts, answers in completion order.
#include "bridge/command_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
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
  // Called from worker threads, so the queue is locked; the notification wakes a runOne that is
  // already waiting.
  void post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push(std::move(task));
    ready_.notify_one();
  }
  // Blocks until a task arrives, so a test that expects more answers than were posted hangs here.
  // The lock is released before the task runs, so workers can go on posting and the task itself
  // may post without deadlock.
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

// The pools and the loop are declared before the bridge because it is constructed with them. Each
// test runs one loop task for every worker command it dispatched, so no answer is outstanding when
// the members are destroyed.
struct Fixture : testing::Test {
  WorkerPool files{2};
  WorkerPool pool{4};
  MainLoop loop;
  std::promise<void> releaseSlow;
  // Shared, so that one set_value frees every waiting "slow" job at once. The promise can be set
  // only once, which is enough because each test has its own fixture.
  std::shared_future<void> slowReleased = releaseSlow.get_future().share();
  CommandBridge bridge{
      {
          {"echo",
           {{"text", ArgumentType::string}, {"loud", ArgumentType::boolean}},
           RunsOn::main,
           {},
           {},
           [](nlohmann::json& a) { return Answer::value(a); }},
          {"slow",
           {},
           RunsOn::worker,
           Lane::network,
           "Slow unavailable",
           [this](nlohmann::json&) {
             slowReleased.wait();
             return Answer::value("slow");
           }},
          {"fast",
           {},
           RunsOn::worker,
           Lane::network,
           "Fast unavailable",
           [](nlohmann::json&) { return Answer::value("fast"); }},
          {"save",
           {},
           RunsOn::worker,
           Lane::files,
           "Save unavailable",
           [](nlohmann::json&) { return Answer::value("saved"); }},
          {"broken",
           {},
           RunsOn::worker,
           Lane::network,
           "Broken unavailable",
           [](nlohmann::json&) -> Answer { throw std::runtime_error("job ended"); }},
      },
      {files, pool},
      [this](std::function<void()> task) { loop.post(std::move(task)); }};

  // Needs no lock: answers are added on the test's thread, either inside dispatch or from a task
  // run by runOne.
  std::vector<Answer> answers;
  void call(std::string_view name, const nlohmann::json& args) {
    bridge.dispatch(name, args, [this](Answer a) { answers.push_back(std::move(a)); });
  }
};

// No runOne here: a command declared for the main thread has answered by the time dispatch
// returns.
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
  // Refusals also answer inside dispatch, so answers[i] belongs to refused[i].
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
  // "slow" is still held by the promise, so the first task to arrive can only be that of "fast",
  // although it was dispatched second.
  loop.runOne();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], Answer::value("fast"));
  releaseSlow.set_value();
  loop.runOne();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], Answer::value("slow"));
}

TEST_F(Fixture, ASaveNeverWaitsBehindNetworkWork) {
  // Every network thread busy, and more network jobs queued behind them.
  for (int i = 0; i < 6; ++i) call("slow", nlohmann::json::object());
  // With four threads in the network pool, four of the six slow jobs can run and two must queue.
  // None can finish before the release, so the first task in the loop must be the save's answer.
  call("save", nlohmann::json::object());
  loop.runOne();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], Answer::value("saved"));
  releaseSlow.set_value();
  for (int i = 0; i < 6; ++i) loop.runOne();
  EXPECT_EQ(answers.size(), 7u);
}

TEST_F(Fixture, AJobThatEndsAbnormallyAnswersItsFallbackText) {
  // The job throws with the text "job ended", but the caller must receive the fallback text
  // declared with the command.
  call("broken", nlohmann::json::object());
  loop.runOne();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], Answer::error("Broken unavailable"));
}

// With a single worker, the five later jobs stay queued behind the running one. The count ends at
// 1; each queued job that ran would add 100.
TEST(WorkerPoolShutdown, DropsQueuedJobsAndStopsWithoutWaitingForThem) {
  std::atomic<int> ran = 0;
  std::promise<void> started;
  std::stop_token seen;
  {
    WorkerPool pool(1);
    // A running job that ends only when the pool asks it to, like a network request.
    pool.submit([&, token = pool.stopToken()] {
      started.set_value();
      while (!token.stop_requested()) std::this_thread::yield();
      ran += 1;
    });
    for (int i = 0; i < 5; ++i) pool.submit([&] { ran += 100; });
    // Without this wait the pool could be stopped before its first job had begun, and the count
    // might stay 0.
    started.get_future().wait();
    // A stop token shares ownership of its state, so it can still be asked after the pool is gone.
    seen = pool.stopToken();
    EXPECT_FALSE(seen.stop_requested());
  }
  EXPECT_TRUE(seen.stop_requested());
  EXPECT_EQ(ran, 1);
}

}  // namespace
