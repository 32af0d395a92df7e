// Replies the page is waiting for, keyed by request id and kept on the main thread only: a
// backend's script-engine references are created, answered and destroyed there, never on a
// worker thread. A request whose job is dropped at shut-down stays here until the shell ends.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

namespace tallyfern {

template <typename Handle>
class PendingReplies {
 public:
  std::uint64_t add(Handle handle) {
    requireOwner();
    const std::uint64_t id = next_++;
    open_.emplace(id, std::move(handle));
    return id;
  }
  // The handle of an open request, removed; nothing when it was answered already.
  std::optional<Handle> take(std::uint64_t id) {
    requireOwner();
    const auto found = open_.find(id);
    if (found == open_.end()) return std::nullopt;
    std::optional<Handle> handle(std::move(found->second));
    open_.erase(found);
    return handle;
  }
  std::size_t size() const { return open_.size(); }

 private:
  // A handle touched off the main thread is a bug that would crash later and far away.
  void requireOwner() const {
    if (std::this_thread::get_id() != owner_) std::abort();
  }

  std::thread::id owner_ = std::this_thread::get_id();
  std::uint64_t next_ = 1;
  std::unordered_map<std::uint64_t, Handle> open_;
};

}  // namespace tallyfern
