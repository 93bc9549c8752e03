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
  // The frame count while the routines phase runs, 0 outside it: most parks happen then, and
  // read it here rather than asking the clock each.
  std::uint64_t phaseFrame = 0;
};

// Looked up once per call from outside; the helpers below are handed the state, so a frame's
// passes over many routines make no lookup per routine.
State& S() { return Context::Current().Get<State>(); }

bool OwnedAndAlive(const Slot& s) noexcept {
  const Component* owner = s.owner.Get();
  return owner != nullptr && owner->GetGameObject().DeactivationCount() == s.deactivations;
}

// Small enough to inline: shared routines, which have no owner, skip resolving its handle.
bool OwnerAlive(const Slot& s) noexcept { return !s.owned || OwnedAndAlive(s); }

std::uint64_t CurrentFrame(const State& st) noexcept {
  return st.phaseFrame != 0 ? st.phaseFrame : Time::FrameCount();
}

// Cleared however the phase ends; a frame stepped inside the phase clears it too, so that what
// is left of the outer phase asks the clock again.
class PhaseFrame {
 public:
  PhaseFrame(State& st, std::uint64_t frame) noexcept : st_(st) { st_.phaseFrame = frame; }
  ~PhaseFrame() { st_.phaseFrame = 0; }
  PhaseFrame(const PhaseFrame&) = delete;
  PhaseFrame& operator=(const PhaseFrame&) = delete;

 private:
  State& st_;
};

bool Matches(const State& st, std::uint32_t slot, std::uint64_t id) noexcept {
  return id != 0 && slot < st.slots.size() && st.slots[slot].id == id;
}

bool StillParked(const State& st, std::uint32_t slot, std::uint64_t waitId) noexcept {
  const auto& slots = st.slots;
  return slot < slots.size() && slots[slot].id != 0 && slots[slot].waitId == waitId;
}

// Frees the slot and destroys the routine's frames. Returns the exception it ended with, unless
// that was a cancellation. The slot is cleared before the frame goes, so destructors of the
// routine's locals that start or stop routines see a consistent scheduler.
std::exception_ptr Finish(State& st, std::uint32_t index) {
  Frame frame = st.slots[index].frame;
  std::exception_ptr error;
  if (frame.done() && !IsCancellation(frame.promise().exception)) error = frame.promise().exception;
  st.slots[index] = Slot{};
  st.freeSlots.push_back(index);
  --st.live;
  frame.destroy();
  return error;
}

std::exception_ptr AfterRun(State& st, std::uint32_t index) {
  Slot& s = st.slots[index];
  s.running = false;
  if (s.stopRequested || s.frame.done() || !OwnerAlive(s)) return Finish(st, index);
  return nullptr;
}

// Resumes a parked routine, or ends it if its owner is gone. Keeps the first failure.
void Resume(State& st, std::uint32_t index, std::exception_ptr& firstError) {
  Slot& s = st.slots[index];
  std::exception_ptr error;
  if (!OwnerAlive(s)) {
    error = Finish(st, index);
  } else {
    s.waitId = 0;
    s.running = true;
    std::exchange(s.leaf, {}).resume();
    error = AfterRun(st, index);  // the slot vector may have grown: index again
  }
  if (error && !firstError) firstError = error;
}

std::uint64_t Park(State& st, std::uint32_t root, coro::coroutine_handle<> leaf) {
  Slot& s = st.slots[root];
  s.leaf = leaf;
  s.waitId = st.nextWaitId++;
  return s.waitId;
}

void StopSlot(State& st, std::uint32_t index) {
  Slot& s = st.slots[index];
  if (s.running) {
    s.stopRequested = true;  // destroyed once its resume returns
  } else {
    (void)Finish(st, index);  // a routine that is not done ended with no exception
  }
}

void Sweep(State& st) {
  const std::size_t count = std::min(SWEEP_PER_FRAME, st.slots.size());
  for (std::size_t n = 0; n < count; ++n) {
    if (st.sweepCursor >= st.slots.size()) st.sweepCursor = 0;
    const auto index = static_cast<std::uint32_t>(st.sweepCursor++);
    const Slot& s = st.slots[index];
    if (s.id != 0 && !s.running && !OwnerAlive(s)) (void)Finish(st, index);
  }
}

void RunHeap(State& st, RoutineScheduler::Clock clock, std::exception_ptr& error) {
  auto& heap = st.heaps[static_cast<std::size_t>(clock)];
  const std::uint64_t frame = CurrentFrame(st);
  st.deferred.clear();
  while (!heap.empty() && RoutineScheduler::Reached(clock, heap.front().due)) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    const Parked entry = heap.back();
    heap.pop_back();
    if (!StillParked(st, entry.slot, entry.waitId)) continue;
    if (entry.frame == frame) {
      st.deferred.push_back(entry);  // parked this frame: resumes on a later one at the earliest
      continue;
    }
    Resume(st, entry.slot, error);
  }
  for (const Parked& entry : st.deferred) {
    heap.push_back(entry);
    std::push_heap(heap.begin(), heap.end(), Later{});
  }
}

void RunNextFrame(State& st, std::exception_ptr& error) {
  const std::uint64_t frame = CurrentFrame(st);
  st.resuming.clear();
  std::swap(st.nextFrame, st.resuming);
  for (std::size_t k = 0; k < st.resuming.size(); ++k) {
    const Parked entry = st.resuming[k];
    if (!StillParked(st, entry.slot, entry.waitId)) continue;
    if (entry.frame == frame)
      st.nextFrame.push_back(entry);  // parked earlier in this frame: due in the next one
    else
      Resume(st, entry.slot, error);
  }
}

void RunPolled(State& st, std::exception_ptr& error) {
  const std::uint64_t frame = CurrentFrame(st);
  // Waits parked while this runs land in the emptied list and are first asked next frame.
  st.polling.clear();
  std::swap(st.polled, st.polling);
  for (std::size_t k = 0; k < st.polling.size(); ++k) {
    const Polled entry = st.polling[k];
    if (!StillParked(st, entry.slot, entry.waitId)) continue;
    // The owner is checked before the predicate, which may well read the owner.
    if (!OwnerAlive(st.slots[entry.slot])) {
      if (std::exception_ptr e = Finish(st, entry.slot); e && !error) error = e;
    } else if (entry.frame != frame && entry.ready(entry.wait)) {
      Resume(st, entry.slot, error);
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
  if (std::exception_ptr error = AfterRun(st, index)) std::rethrow_exception(error);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  State& st = S();
  if (Matches(st, handle.slot_, handle.id_)) StopSlot(st, handle.slot_);
}

void RoutineScheduler::StopAllOf(Component& owner) {
  const Ref<Component> ref(owner);
  State& st = S();
  for (std::size_t i = 0; i < st.slots.size(); ++i) {
    const Slot& s = st.slots[i];
    if (s.id != 0 && s.owned && s.owner == ref && !s.stopRequested)
      StopSlot(st, static_cast<std::uint32_t>(i));
  }
}

void RoutineScheduler::StopAllShared() {
  State& st = S();
  for (std::size_t i = 0; i < st.slots.size(); ++i) {
    const Slot& s = st.slots[i];
    if (s.id != 0 && !s.owned && !s.stopRequested) StopSlot(st, static_cast<std::uint32_t>(i));
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) noexcept {
  const State& st = S();
  if (!Matches(st, handle.slot_, handle.id_)) return false;
  const Slot& s = st.slots[handle.slot_];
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

void RoutineScheduler::ParkFor(std::uint32_t root, coro::coroutine_handle<> leaf, Clock clock,
                               double amount) {
  State& st = S();
  // Parks of every routine that resumes each frame come here: one reading of the frame count.
  const std::uint64_t frame = CurrentFrame(st);
  const double due = (clock == Clock::Frames ? static_cast<double>(frame) : Now(clock)) + amount;
  if (clock == Clock::Frames && due == static_cast<double>(frame + 1)) {
    st.nextFrame.push_back({due, Park(st, root, leaf), frame, root});
    return;
  }
  auto& heap = st.heaps[static_cast<std::size_t>(clock)];
  heap.push_back({due, Park(st, root, leaf), frame, root});
  std::push_heap(heap.begin(), heap.end(), Later{});
}

void RoutineScheduler::ParkUntilEndOfFrame(std::uint32_t root, coro::coroutine_handle<> leaf) {
  State& st = S();
  st.endOfFrame.push_back({0, Park(st, root, leaf), CurrentFrame(st), root});
}

void RoutineScheduler::ParkPolled(std::uint32_t root, coro::coroutine_handle<> leaf,
                                  ReadyCheck ready, void* wait) {
  State& st = S();
  st.polled.push_back({Park(st, root, leaf), CurrentFrame(st), root, ready, wait});
}

void RoutineScheduler::RunRoutinesPhase() {
  State& st = S();
  const PhaseFrame phaseFrame(st, Time::FrameCount());
  std::exception_ptr error;
  Sweep(st);
  RunNextFrame(st, error);
  RunHeap(st, Clock::Frames, error);
  RunHeap(st, Clock::Scaled, error);
  RunHeap(st, Clock::Unscaled, error);
  RunPolled(st, error);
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
    if (StillParked(st, entry.slot, entry.waitId)) Resume(st, entry.slot, error);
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
