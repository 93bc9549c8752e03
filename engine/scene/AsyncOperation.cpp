/*
 * Holds completion listeners until Finish calls them in the order they were added; once done,
 * OnCompleted calls a listener directly.
 */
#include "engine/scene/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> listener) {
  if (done_) {
    listener(*this);
    return;
  }
  listeners_.push_back(std::move(listener));
}

void AsyncOperation::Finish() {
  done_ = true;
  progress_ = 1.0f;
  auto listeners = std::move(listeners_);
  listeners_.clear();
  for (auto& listener : listeners) listener(*this);
}

}  // namespace engine
