#pragma once
#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

// What every frame of the routine machinery carries: the frame waiting for it (none at the top
// of a routine), the routine it runs under and the exception it ended with.
struct PromiseBase {
  coro::coroutine_handle<> continuation;
  std::uint32_t root = 0;              // scheduler slot of the routine this frame runs under
  bool continuationSuspended = false;  // the awaiter went to sleep: wake it at the end
  std::exception_ptr exception;

  coro::suspend_always initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> self) noexcept {
      // A task that ends inside its first run returns to the awaiter's await_suspend; one that
      // ends later hands control to the sleeping awaiter by symmetric transfer. The top of a
      // routine returns to the scheduler, which sees it done.
      const PromiseBase& promise = self.promise();
      return promise.continuationSuspended ? promise.continuation : coro::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct TaskPromise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <class U>
  requires std::constructible_from<T, U&&>
  void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
};

template <>
struct TaskPromise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

}  // namespace detail

// Promise types the waits can suspend: only frames that run under a routine.
template <class P>
concept RoutinePromise = std::derived_from<P, detail::PromiseBase>;

// An awaitable piece of asynchronous work. Lazy: nothing runs until it is awaited (by a routine
// or another task) or started as a routine (a Task<void> is a Routine). Move-only; destroying an
// unfinished task destroys its frame. A task that ends on a later frame resumes its awaiter by
// symmetric transfer; the awaiter gets the result, or the exception the task ended with.
template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (frame_) frame_.destroy();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (frame_) frame_.destroy();
  }

  class Awaiter {
   public:
    explicit Awaiter(coro::coroutine_handle<promise_type> child) noexcept : child_(child) {}
    bool await_ready() const noexcept { return !child_ || child_.done(); }
    // Runs the child's first part right here. If it ends there, the awaiter goes on without
    // suspending, so loops over tasks that finish at once keep a flat stack even where the
    // compiler does not turn symmetric transfer into a tail call (unoptimised builds).
    template <RoutinePromise P>
    bool await_suspend(coro::coroutine_handle<P> parent) {
      promise_type& child = child_.promise();
      child.continuation = parent;
      child.root = parent.promise().root;
      child_.resume();
      if (child_.done()) return false;
      child.continuationSuspended = true;
      return true;
    }
    T await_resume() {
      if (!child_) throw std::logic_error("awaited an empty task");
      if (child_.promise().exception) std::rethrow_exception(child_.promise().exception);
      if constexpr (!std::is_void_v<T>) return std::move(*child_.promise().value);
    }

   private:
    coro::coroutine_handle<promise_type> child_;
  };

  // `co_await SomeTask(...)`; a named task is awaited with `co_await std::move(task)`.
  Awaiter operator co_await() && noexcept { return Awaiter(frame_); }

 private:
  friend promise_type;
  friend class RoutineScheduler;
  explicit Task(coro::coroutine_handle<promise_type> frame) noexcept : frame_(frame) {}
  coro::coroutine_handle<promise_type> Release() noexcept { return std::exchange(frame_, {}); }

  coro::coroutine_handle<promise_type> frame_;
};

// A frame-stepped routine is a task without a result, started on a component or on the shared
// scheduler, or awaited inline by another routine or task.
using Routine = Task<void>;

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(coro::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(coro::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail

}  // namespace engine
