/*
 * Turns queued raw touch events into finger records and listener calls, once per frame. The Inject
 * functions only append to a queue; Update ages the existing fingers, applies the queued events,
 * notifies Update listeners for each finger, and finally handles the fingers that left, with Tap
 * before Up. A lifted finger's record survives until its Up listeners have run, though Fingers and
 * FindFinger hide it from the moment it is marked up. All state belongs to the current Context.
 */
#include "engine/input/Touch.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

#include "engine/context/Context.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiPointer.h"

namespace engine {
namespace {

struct RawEvent {
  enum Kind { Down, Move, Up } kind;
  int index;
  std::optional<Vec2> position;
};

struct Entry {
  int id;
  FingerEvent event;
  // Shared, so that a listener that removes itself while running isn't destroyed under its own
  // call: the snapshot in Notify still holds it.
  std::shared_ptr<Touch::Listener> listener;
};

struct State {
  std::deque<RawEvent> queue;
  // The events being handled this frame; kept, so that a frame does not make a new one.
  std::deque<RawEvent> handling;
  std::vector<std::unique_ptr<Finger>> fingers;
  std::vector<Entry> listeners;
  int lastId = 0;
};

State& S() { return Context::Current().Get<State>(); }

Finger* Find(int index) {
  for (const auto& f : S().fingers)
    if (f->Index() == index) return f.get();
  return nullptr;
}

void Notify(FingerEvent event, Finger& finger) {
  // Iterating over a copy lets listeners add or remove others. One added during the call first
  // hears the next event, and one removed during it is still called this time.
  const std::vector<Entry> snapshot = S().listeners;
  for (const Entry& entry : snapshot)
    if (entry.event == event) (*entry.listener)(finger);
}

}  // namespace

int Touch::AddListener(FingerEvent event, Listener listener) {
  State& s = S();
  s.listeners.push_back({++s.lastId, event, std::make_shared<Listener>(std::move(listener))});
  return s.lastId;
}

void Touch::RemoveListener(int id) {
  std::erase_if(S().listeners, [id](const Entry& e) { return e.id == id; });
}

void Touch::InjectDown(int index, Vec2 screenPosition) {
  S().queue.push_back({RawEvent::Down, index, screenPosition});
}

void Touch::InjectMove(int index, Vec2 screenPosition) {
  S().queue.push_back({RawEvent::Move, index, screenPosition});
}

void Touch::InjectUp(int index) { S().queue.push_back({RawEvent::Up, index, std::nullopt}); }

void Touch::InjectUp(int index, Vec2 screenPosition) {
  S().queue.push_back({RawEvent::Up, index, screenPosition});
}

std::vector<Finger*> Touch::Fingers() {
  std::vector<Finger*> out;
  for (const auto& f : S().fingers)
    if (!f->up_) out.push_back(f.get());
  return out;
}

Finger* Touch::FindFinger(int index) {
  Finger* finger = Find(index);
  return finger != nullptr && !finger->up_ ? finger : nullptr;
}

void Touch::Update() {
  State& s = S();
  const float delta = Time::UnscaledDeltaTime();
  // Ageing comes before the events, so a finger created below keeps age 0 and a zero delta for its
  // first frame.
  for (const auto& f : s.fingers) {
    f->age_ += delta;
    f->lastScreenPosition_ = f->screenPosition_;
  }

  // Events injected by callbacks wait for the next frame.
  std::deque<RawEvent>& events = s.handling;
  events.swap(s.queue);
  std::vector<int> leaving;  // indices: callbacks may drop records
  while (!events.empty()) {
    const RawEvent event = events.front();
    Finger* finger = Find(event.index);
    // With Up, Down and Move of one finger queued together, the Down and everything after it,
    // other fingers' events included, return to the front of the queue. They stay ahead of events
    // that callbacks have injected meanwhile.
    if (event.kind == RawEvent::Down && finger != nullptr && finger->up_) {
      // The same finger again after an up in this frame: a new touch, from the next frame on.
      s.queue.insert(s.queue.begin(), events.begin(), events.end());
      events.clear();
      break;
    }
    events.pop_front();
    switch (event.kind) {
      case RawEvent::Down: {
        // A second Down for a finger that is still held is ignored.
        if (finger != nullptr) break;
        auto created = std::make_unique<Finger>();
        finger = created.get();
        finger->index_ = event.index;
        finger->screenPosition_ = finger->startScreenPosition_ = finger->lastScreenPosition_ =
            *event.position;
        finger->startedOverGui_ = UiHitTest::IsOverUi(*event.position);
        // The record is stored before the listeners run, so FindFinger already returns it inside a
        // Down callback.
        s.fingers.push_back(std::move(created));
        UiPointer::Down(event.index, *event.position);
        Notify(FingerEvent::Down, *finger);
        break;
      }
      case RawEvent::Move:
      case RawEvent::Up:
        if (finger == nullptr || finger->up_) break;
        // An Up without a position leaves the finger where it last was.
        if (event.position) {
          finger->screenPosition_ = *event.position;
          // The maximum never shrinks, so a finger that wanders off and comes back to its start
          // doesn't count as a tap.
          finger->maxDistance_ = std::max(
              finger->maxDistance_, glm::distance(*event.position, finger->startScreenPosition_));
        }
        if (event.kind == RawEvent::Up) {
          // Only marked here: the finger still gets this frame's Update call before its Tap and
          // Up. A Down and Up in one frame therefore notify Down, Update, Tap if it qualifies, and
          // Up.
          finger->up_ = true;
          leaving.push_back(event.index);
        }
        break;
    }
  }

  // Callbacks may drop records (Reset); look each finger up again before using it.
  std::vector<int> down;
  for (const auto& f : s.fingers) down.push_back(f->Index());
  for (int index : down)
    if (Finger* f = Find(index)) Notify(FingerEvent::Update, *f);

  for (int index : leaving) {
    Finger* f = Find(index);
    if (f == nullptr) continue;
    // A tap has to be both short and nearly still. The distance limit is scaled for the screen's
    // density, while the time limit is in unscaled seconds.
    f->tapped_ = f->age_ <= TAP_SECONDS && f->maxDistance_ < Screen::ScaleForDpi(TAP_PIXELS);
    UiPointer::Up(index, f->screenPosition_);
    if (f->tapped_ && Find(index) == f) Notify(FingerEvent::Tap, *f);
    if (Find(index) == f) Notify(FingerEvent::Up, *f);
    // Matches by address without reading the record, so nothing happens if a callback has already
    // dropped it.
    std::erase_if(s.fingers, [f](const std::unique_ptr<Finger>& p) { return p.get() == f; });
  }
}

void Touch::Install() {
  FrameLoop::AddPhaseHandler(LoopPhase::Input, [] { Update(); });
}

}  // namespace engine
