#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/context/Context.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/routine/Cancellation.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
namespace {

constexpr double REACHED_TOLERANCE = 1e-6;
// Slots checked per frame for owners that died or were deactivated while their routine waits
// on a long timer, so such frames are freed soon rather than when the timer runs out.
constexpr std::size_t SWEEP_PER_FRAME = 64;

using Frame = coro::coroutine_handle<detail::TaskPromise<void>>;

struct Slot {
  Frame frame;                    // the routine's outermost frame, owned
  coro::coroutine_handle<> leaf;  // the frame parked on the current wait
  Ref<Component> owner;
  std::uint64_t id = 0;      // 0: free
  std::uint64_t waitId = 0;  // serial of the wait it is parked on, 0 while running
  std::uint32_t deactivations = 0;
  bool owned = false;
  bool running = false;
  bool stopRequested = false;
};

struct Parked {
  double due;
  std::uint64_t waitId;  // also the tie-break: equal due readings resume in parking order
  std::uint64_t frame;   // frame in which it was parked
  std::uint32_t slot;
};

struct Polled {
  std::uint64_t waitId;
  std::uint64_t frame;
  std::uint32_t slot;
  RoutineScheduler::ReadyCheck ready;
  void* wait;
};

struct Later {
  bool operator()(const Parked& a, const Parked& b) const noexcept {
    return a.due != b.due ? a.due > b.due : a.waitId > b.waitId;
  }
};

struct State {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::array<std::vector<Parked>, 3> heaps;  // by Clock
  std::vector<Parked> deferred;
  // Waits for exactly the next frame, the most common one, skip the heap.
  std::vector<Parked> nextFrame;
  std::vector<Parked> resuming;
  std::vector<Polled> polled;
  std::vector<Polled> polling;
  std::vector<Parked> endOfFrame;  // due unused
  std::vector<Parked> ending;
  std::uint64_t nextId = 1;
  std::uint64_t nextWaitId = 1;
  std::size_t live = 0;
  std::size_t sweepCursor = 0;
};

State& S() { return Context::Current().Get<State>(); }

bool OwnerAlive(const Slot& s) noexcept {
  if (!s.owned) return true;
  const Component* owner = s.owner.Get();
  return owner != nullptr && owner->GetGameObject().DeactivationCount() == s.deactivations;
}

bool Matches(std::uint32_t slot, std::uint64_t id) noexcept {
  return id != 0 && slot < S().slots.size() && S().slots[slot].id == id;
}

bool StillParked(std::uint32_t slot, std::uint64_t waitId) noexcept {
  const auto& slots = S().slots;
  return slot < slots.size() && slots[slot].id != 0 && slots[slot].waitId == waitId;
}

// Frees the slot and destroys the routine's frames. Returns the exception it ended with, unless
// that was a cancellation. The slot is cleared before the frame goes, so destructors of the
// routine's locals that start or stop routines see a consistent scheduler.
std::exception_ptr Finish(std::uint32_t index) {
  State& st = S();
  Frame frame = st.slots[index].frame;
  std::exception_ptr error;
  if (frame.done() && !IsCancellation(frame.promise().exception)) error = frame.promise().exception;
  st.slots[index] = Slot{};
  st.freeSlots.push_back(index);
  --st.live;
  frame.destroy();
  return error;
}

std::exception_ptr AfterRun(std::uint32_t index) {
  Slot& s = S().slots[index];
  s.running = false;
  if (s.stopRequested || s.frame.done() || !OwnerAlive(s)) return Finish(index);
  return nullptr;
}

// Resumes a parked routine, or ends it if its owner is gone. Keeps the first failure.
void Resume(std::uint32_t index, std::exception_ptr& firstError) {
  Slot& s = S().slots[index];
  std::exception_ptr error;
  if (!OwnerAlive(s)) {
    error = Finish(index);
  } else {
    s.waitId = 0;
    s.running = true;
    std::exchange(s.leaf, {}).resume();
    error = AfterRun(index);  // the slot vector may have grown: index again
  }
  if (error && !firstError) firstError = error;
}

std::uint64_t Park(std::uint32_t root, coro::coroutine_handle<> leaf) {
  State& st = S();
  Slot& s = st.slots[root];
  s.leaf = leaf;
  s.waitId = st.nextWaitId++;
  return s.waitId;
}

void StopSlot(std::uint32_t index) {
  Slot& s = S().slots[index];
  if (s.running) {
    s.stopRequested = true;  // destroyed once its resume returns
  } else {
    (void)Finish(index);  // a routine that is not done ended with no exception
  }
}

void Sweep() {
  State& st = S();
  const std::size_t count = std::min(SWEEP_PER_FRAME, st.slots.size());
  for (std::size_t n = 0; n < count; ++n) {
    if (st.sweepCursor >= st.slots.size()) st.sweepCursor = 0;
    const auto index = static_cast<std::uint32_t>(st.sweepCursor++);
    const Slot& s = st.slots[index];
    if (s.id != 0 && !s.running && !OwnerAlive(s)) (void)Finish(index);
  }
}

void RunHeap(RoutineScheduler::Clock clock, std::exception_ptr& error) {
  State& st = S();
  auto& heap = st.heaps[static_cast<std::size_t>(clock)];
  const std::uint64_t frame = Time::FrameCount();
  st.deferred.clear();
  while (!heap.empty() && RoutineScheduler::Reached(clock, heap.front().due)) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    const Parked entry = heap.back();
    heap.pop_back();
    if (!StillParked(entry.slot, entry.waitId)) continue;
    if (entry.frame == frame) {
      st.deferred.push_back(entry);  // parked this frame: resumes on a later one at the earliest
      continue;
    }
    Resume(entry.slot, error);
  }
  for (const Parked& entry : st.deferred) {
    heap.push_back(entry);
    std::push_heap(heap.begin(), heap.end(), Later{});
  }
}

void RunNextFrame(std::exception_ptr& error) {
  State& st = S();
  const std::uint64_t frame = Time::FrameCount();
  st.resuming.clear();
  std::swap(st.nextFrame, st.resuming);
  for (std::size_t k = 0; k < st.resuming.size(); ++k) {
    const Parked entry = st.resuming[k];
    if (!StillParked(entry.slot, entry.waitId)) continue;
    if (entry.frame == frame)
      st.nextFrame.push_back(entry);  // parked earlier in this frame: due in the next one
    else
      Resume(entry.slot, error);
  }
}

void RunPolled(std::exception_ptr& error) {
  State& st = S();
  const std::uint64_t frame = Time::FrameCount();
  // Waits parked while this runs land in the emptied list and are first asked next frame.
  st.polling.clear();
  std::swap(st.polled, st.polling);
  for (std::size_t k = 0; k < st.polling.size(); ++k) {
    const Polled entry = st.polling[k];
    if (!StillParked(entry.slot, entry.waitId)) continue;
    // The owner is checked before the predicate, which may well read the owner.
    if (!OwnerAlive(st.slots[entry.slot])) {
      if (std::exception_ptr e = Finish(entry.slot); e && !error) error = e;
    } else if (entry.frame != frame && entry.ready(entry.wait)) {
      Resume(entry.slot, error);
    } else {
      st.polled.push_back(entry);
    }
  }
}

}  // namespace

bool RoutineHandle::IsRunning() const noexcept { return RoutineScheduler::IsRunning(*this); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Frame frame = routine.Release();
  // A routine needs an active owner, as it would be stopped by the deactivation anyway.
  if (!frame || (owner != nullptr && !owner->GetGameObject().ActiveInHierarchy())) {
    if (frame) frame.destroy();
    return {};
  }
  State& st = S();
  std::uint32_t index;
  if (st.freeSlots.empty()) {
    index = static_cast<std::uint32_t>(st.slots.size());
    st.slots.emplace_back();
  } else {
    index = st.freeSlots.back();
    st.freeSlots.pop_back();
  }
  Slot& s = st.slots[index];
  s.frame = frame;
  s.id = st.nextId++;
  s.owned = owner != nullptr;
  if (owner != nullptr) {
    s.owner = Ref<Component>(owner);
    s.deactivations = owner->GetGameObject().DeactivationCount();
  }
  s.running = true;
  ++st.live;
  const RoutineHandle handle(index, s.id);
  frame.promise().root = index;
  // The first step runs now, inside the caller, up to the first wait.
  frame.resume();
  if (std::exception_ptr error = AfterRun(index)) std::rethrow_exception(error);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Matches(handle.slot_, handle.id_)) StopSlot(handle.slot_);
}

void RoutineScheduler::StopAllOf(Component& owner) {
  const Ref<Component> ref(owner);
  State& st = S();
  for (std::size_t i = 0; i < st.slots.size(); ++i) {
    const Slot& s = st.slots[i];
    if (s.id != 0 && s.owned && s.owner == ref && !s.stopRequested)
      StopSlot(static_cast<std::uint32_t>(i));
  }
}

void RoutineScheduler::StopAllShared() {
  State& st = S();
  for (std::size_t i = 0; i < st.slots.size(); ++i) {
    const Slot& s = st.slots[i];
    if (s.id != 0 && !s.owned && !s.stopRequested) StopSlot(static_cast<std::uint32_t>(i));
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) noexcept {
  if (!Matches(handle.slot_, handle.id_)) return false;
  const Slot& s = S().slots[handle.slot_];
  return !s.stopRequested && OwnerAlive(s);
}

std::size_t RoutineScheduler::Count() noexcept { return S().live; }

double RoutineScheduler::Now(Clock clock) noexcept {
  switch (clock) {
    case Clock::Frames:
      return static_cast<double>(Time::FrameCount());
    case Clock::Scaled:
      return Time::TimeSinceStart();
    case Clock::Unscaled:
      return Time::UnscaledTime();
  }
  return 0;
}

bool RoutineScheduler::Reached(Clock clock, double due) noexcept {
  return Now(clock) + REACHED_TOLERANCE >= due;
}

void RoutineScheduler::ParkUntil(std::uint32_t root, coro::coroutine_handle<> leaf, Clock clock,
                                 double due) {
  State& st = S();
  const std::uint64_t frame = Time::FrameCount();
  if (clock == Clock::Frames && due == static_cast<double>(frame + 1)) {
    st.nextFrame.push_back({due, Park(root, leaf), frame, root});
    return;
  }
  auto& heap = st.heaps[static_cast<std::size_t>(clock)];
  heap.push_back({due, Park(root, leaf), frame, root});
  std::push_heap(heap.begin(), heap.end(), Later{});
}

void RoutineScheduler::ParkUntilEndOfFrame(std::uint32_t root, coro::coroutine_handle<> leaf) {
  S().endOfFrame.push_back({0, Park(root, leaf), Time::FrameCount(), root});
}

void RoutineScheduler::ParkPolled(std::uint32_t root, coro::coroutine_handle<> leaf,
                                  ReadyCheck ready, void* wait) {
  S().polled.push_back({Park(root, leaf), Time::FrameCount(), root, ready, wait});
}

void RoutineScheduler::RunRoutinesPhase() {
  std::exception_ptr error;
  Sweep();
  RunNextFrame(error);
  RunHeap(Clock::Frames, error);
  RunHeap(Clock::Scaled, error);
  RunHeap(Clock::Unscaled, error);
  RunPolled(error);
  // Every due routine got its turn; the first failure reaches whoever runs the frame.
  if (error) std::rethrow_exception(error);
}

void RoutineScheduler::RunEndOfFramePhase() {
  State& st = S();
  std::exception_ptr error;
  // Routines that wait for the end of frame again from here wait for the next frame's end.
  st.ending.clear();
  std::swap(st.endOfFrame, st.ending);
  for (std::size_t k = 0; k < st.ending.size(); ++k) {
    const Parked entry = st.ending[k];
    if (StillParked(entry.slot, entry.waitId)) Resume(entry.slot, error);
  }
  if (error) std::rethrow_exception(error);
}

void RoutineScheduler::Install() {
  FrameLoop::AddPhaseHandler(LoopPhase::Routines, [] { RunRoutinesPhase(); });
  FrameLoop::AddPhaseHandler(LoopPhase::EndOfFrame, [] { RunEndOfFramePhase(); });
}

void RoutineScheduler::Reset() {
  // Frames are destroyed after the state is cleared; a destructor that starts a routine puts it
  // in the fresh state, which the loop then clears as well.
  while (S().live != 0) {
    State old = std::exchange(S(), State{});
    for (Slot& s : old.slots)
      if (s.id != 0) s.frame.destroy();
  }
  S() = State{};
}

}  // namespace engine
