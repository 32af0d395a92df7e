// A fixed pool of threads for blocking work. Destroying it drops the jobs still queued, asks
// the running ones to stop through its stop token (a network request gives up at once) and
// joins the threads; a job must never wait on the main loop without a way out (the shell
// resolves an open save dialog when its window closes).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace tallyfern {

class WorkerPool {
 public:
  explicit WorkerPool(unsigned threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void submit(std::function<void()> job);
  // Stopped when the pool begins to shut down.
  std::stop_token stopToken() const { return stop_.get_token(); }

 private:
  void work();

  std::stop_source stop_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::jthread> threads_;
};

}  // namespace tallyfern
