/*
 * Threads share one deque under mutex_, and each sleeps on wake_ until a job or a stop arrives;
 * jobs are taken in the order submitted.
 */
#include "bridge/worker_pool.h"

namespace tallyfern {

WorkerPool::WorkerPool(unsigned threads) {
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, or a worker between its check and its sleep could miss the wake-up and
    // never be joined.
    stop_.request_stop();
    dropped.swap(jobs_);
  }
  wake_.notify_all();
  // Dropped jobs are destroyed here, on the thread that owns the pool, never on a worker.
  dropped.clear();
  threads_.clear();
}

void WorkerPool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stop_.stop_requested()) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::work() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_.stop_requested() || !jobs_.empty(); });
      if (stop_.stop_requested()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run without the lock, so other workers and submit can go on.
    job();
  }
}

}  // namespace tallyfern
