#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A scene load or unload that finishes on a later frame. Progress runs from 0 to 0.9 while
// the work is pending and is 1 once done; completion listeners run once, when it finishes
// (a listener added after that runs at once).
class AsyncOperation {
 public:
  [[nodiscard]] bool IsDone() const noexcept { return done_; }
  [[nodiscard]] float Progress() const noexcept { return progress_; }
  void OnCompleted(std::function<void(AsyncOperation&)> listener);

 private:
  friend class SceneManager;
  void Finish();

  bool done_ = false;
  float progress_ = 0;
  std::vector<std::function<void(AsyncOperation&)>> listeners_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
