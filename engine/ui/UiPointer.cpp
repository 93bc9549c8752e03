/*
 * Turns a pointer's down and up into handler calls, pairing them through a Press stored by pointer
 * id in the current Context. Down picks the up and click targets at once and Up uses them later,
 * so an up reaches the pressed element even when lifted elsewhere. Each target search climbs from
 * the hit object through its parents.
 */
#include "engine/ui/UiPointer.h"

#include <map>

#include "engine/context/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiHitTest.h"

namespace engine {
namespace {

// Targets are held as Ref because their objects may be destroyed between down and up.
struct Press {
  Vec2 position{0, 0};
  Ref<GameObject> upTarget;
  Ref<GameObject> clickTarget;
};

struct PressState {
  std::map<int, Press> presses;
};

std::map<int, Press>& Presses() { return Context::Current().Get<PressState>().presses; }

template <class Handler>
bool HasHandler(const GameObject& object) {
  for (const auto& component : object.Components()) {
    auto* handler = dynamic_cast<Handler*>(component.get());
    if (handler != nullptr && component->IsActiveAndEnabled()) return true;
  }
  return false;
}

// The nearest object, from `object` up, with a live handler of the kind.
template <class Handler>
GameObject* FindTarget(GameObject* object) {
  // A null start falls straight through to null, so callers can pass a missed hit.
  for (GameObject* o = object; o != nullptr; o = o->Parent())
    if (HasHandler<Handler>(*o)) return o;
  return nullptr;
}

template <class Handler, class Call>
void Send(GameObject* target, Call call) {
  if (target == nullptr) return;
  std::vector<Handler*> found;
  target->GetComponents(found);
  // Checked handles: a handler may destroy or disable the others.
  std::vector<Ref<Handler>> handlers(found.begin(), found.end());
  for (const Ref<Handler>& ref : handlers) {
    Handler* handler = ref.Get();
    // Checked right before each call, since an earlier handler may have changed this one. The
    // handler interfaces are not Components themselves, hence the cast across.
    if (handler != nullptr && dynamic_cast<Component*>(handler)->IsActiveAndEnabled())
      call(*handler);
  }
}

}  // namespace

void UiPointer::Down(int pointerId, Vec2 position) {
  GameObject* hit = UiHitTest::Raycast(position).Object();
  Press press{position, FindTarget<IPointerUpHandler>(hit), FindTarget<IPointerClickHandler>(hit)};
  // Stored before the down handlers run; a second down with the same id replaces the first press.
  Presses()[pointerId] = press;
  const PointerEventData data{pointerId, position, position, hit};
  Send<IPointerDownHandler>(FindTarget<IPointerDownHandler>(hit),
                            [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiPointer::Up(int pointerId, Vec2 position) {
  auto it = Presses().find(pointerId);
  // An up with no matching down sends nothing.
  if (it == Presses().end()) return;
  const Press press = it->second;
  // The press is copied and removed before any handler runs, so a handler that starts a new press
  // with this id does not lose it here.
  Presses().erase(it);
  GameObject* hit = UiHitTest::Raycast(position).Object();
  const PointerEventData data{pointerId, position, press.position, hit};
  Send<IPointerUpHandler>(press.upTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickTarget = press.clickTarget.Get();
  // Compares the handler objects, not the graphics hit: pressing a button's icon and lifting over
  // its label is still a click.
  if (clickTarget != nullptr && FindTarget<IPointerClickHandler>(hit) == clickTarget)
    Send<IPointerClickHandler>(clickTarget,
                               [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
