#pragma once
#include <exception>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

// How a cancelled wait ends: the wait throws this from the awaiting frame. It travels up
// through awaiting tasks like any exception (catch it to carry on), and a routine that ends
// with it ends quietly, as if stopped.
class OperationCancelled : public std::exception {
 public:
  [[nodiscard]] const char* what() const noexcept override { return "operation cancelled"; }
};

// Tells waits to give up. A default token never cancels; a source's token cancels when the
// source does; a destruction token cancels once its component has been destroyed. Cheap to copy.
class CancellationToken {
 public:
  CancellationToken() noexcept {}
  // Cancelled once `component` is destroyed (not when it is merely deactivated).
  [[nodiscard]] static CancellationToken OnDestroy(Component& component);

  [[nodiscard]] bool IsCancellationRequested() const noexcept {
    return (state_ && *state_) || (tied_ && !owner_);
  }
  // False for a default token: waits given one need no look every frame.
  [[nodiscard]] bool CanBeCancelled() const noexcept { return state_ != nullptr || tied_; }
  // Throws OperationCancelled if cancellation was requested.
  void ThrowIfCancellationRequested() const;

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<const bool> state) noexcept
      : state_(std::move(state)) {}

  std::shared_ptr<const bool> state_;
  Ref<Component> owner_;
  bool tied_ = false;
};

// Owns a cancellation flag and hands out tokens that read it. Cancelling is final; a moved-from
// source hands out tokens that never cancel.
class CancellationSource {
 public:
  CancellationSource();
  CancellationSource(CancellationSource&&) noexcept = default;
  CancellationSource& operator=(CancellationSource&&) noexcept = default;
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;

  [[nodiscard]] CancellationToken Token() const noexcept { return CancellationToken(state_); }
  void Cancel() noexcept {
    if (state_) *state_ = true;
  }
  [[nodiscard]] bool IsCancellationRequested() const noexcept { return state_ && *state_; }

 private:
  std::shared_ptr<bool> state_;
};

// True if `error` holds an OperationCancelled.
[[nodiscard]] bool IsCancellation(const std::exception_ptr& error) noexcept;

}  // namespace engine
