#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Callbacks run in the order they were added. Listeners may add or remove listeners while the
// list runs: one removed during a run is not called afterwards, one added is called next time.
template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { entries_.clear(); }
  [[nodiscard]] std::size_t ListenerCount() const noexcept { return entries_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) {
      const bool live = std::any_of(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.id == entry.id; });
      if (live) (*entry.listener)(args...);
    }
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> listener;
  };
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace engine
