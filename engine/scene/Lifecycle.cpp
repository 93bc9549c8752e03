#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <exception>

#include "engine/context/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct State {
  int batchDepth = 0;
  std::vector<Ref<Component>> pendingCreate;
  std::vector<Ref<Component>> pendingStart;
  std::vector<Object*> pendingDestroy;  // checked through their handles before use
  std::vector<HandleId> pendingDestroyIds;
  std::vector<Component*> live;  // null entries are tombstones, compacted between passes
  // The live components the frame passes visit: those not yet known to be idle every frame, in
  // the order of `live`. Tombstones as there.
  std::vector<Component*> ticking;
  int iterating = 0;
  std::size_t liveCount = 0;
  std::size_t tickingCount = 0;
};

State& S() { return Context::Current().Get<State>(); }

// Drops the tombstones of `list`, telling each component its new slot.
void CompactList(std::vector<Component*>& list, int Component::*index) {
  std::size_t out = 0;
  for (Component* c : list) {
    if (c == nullptr) continue;
    list[out] = c;
    c->*index = static_cast<int>(out);
    ++out;
  }
  list.resize(out);
}

}  // namespace

void Lifecycle::Compact() {
  State& s = S();
  if (s.iterating > 0) return;
  // Most passes leave no tombstones.
  if (s.live.size() != s.liveCount) CompactList(s.live, &Component::liveIndex_);
  if (s.ticking.size() != s.tickingCount) CompactList(s.ticking, &Component::tickIndex_);
}

namespace {

void StableSortByHookOrder(std::vector<Ref<Component>>& list) {
  std::stable_sort(list.begin(), list.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    const Component* ca = a.Get();
    const Component* cb = b.Get();
    return (ca ? ca->HookOrder() : 0) < (cb ? cb->HookOrder() : 0);
  });
}

}  // namespace

Lifecycle::Batch::Batch() : exceptionsAtStart_(std::uncaught_exceptions()) { ++S().batchDepth; }

Lifecycle::Batch::~Batch() noexcept(false) {
  State& s = S();
  if (--s.batchDepth > 0) return;
  // Left by an exception: the waiting hooks run with the next batch instead of throwing again.
  if (std::uncaught_exceptions() > exceptionsAtStart_) return;
  // Hooks may add components (and open batches) of their own: drain until nothing waits.
  while (!s.pendingCreate.empty()) {
    std::vector<Ref<Component>> pending;
    pending.swap(s.pendingCreate);
    StableSortByHookOrder(pending);
    for (const Ref<Component>& ref : pending)
      if (Component* c = ref.Get(); c && c->GetGameObject().ActiveInHierarchy()) Create(*c);
  }
}

void Lifecycle::ComponentAttached(Component& c) {
  if (!c.GetGameObject().ActiveInHierarchy()) return;  // created when the object activates
  if (S().batchDepth > 0) {
    S().pendingCreate.emplace_back(&c);
    return;
  }
  Create(c);
}

void Lifecycle::Create(Component& c) {
  if (c.created_ || c.destroying_) return;
  c.created_ = true;
  const Ref<Component> self(&c);
  c.OnCreate();
  if (self && c.enabled_ && c.GetGameObject().ActiveInHierarchy()) Enable(c);
}

void Lifecycle::Enable(Component& c) {
  if (c.live_ || c.destroying_) return;
  State& s = S();
  c.live_ = true;
  c.liveIndex_ = static_cast<int>(s.live.size());
  s.live.push_back(&c);
  ++s.liveCount;
  if (c.idleHooks_ != Component::IDLE_EVERY_FRAME) {
    c.tickIndex_ = static_cast<int>(s.ticking.size());
    s.ticking.push_back(&c);
    ++s.tickingCount;
  }
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    s.pendingStart.emplace_back(&c);
  }
  c.OnEnable();
}

void Lifecycle::Disable(Component& c) {
  if (!c.live_) return;
  State& s = S();
  c.live_ = false;
  s.live[static_cast<std::size_t>(c.liveIndex_)] = nullptr;
  c.liveIndex_ = -1;
  --s.liveCount;
  if (c.tickIndex_ >= 0) {
    s.ticking[static_cast<std::size_t>(c.tickIndex_)] = nullptr;
    c.tickIndex_ = -1;
    --s.tickingCount;
  }
  c.OnDisable();
}

void Lifecycle::ObjectActivated(GameObject& object) {
  Batch batch;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.created_) {
      S().pendingCreate.emplace_back(&c);
    } else if (c.enabled_) {
      Enable(c);
    }
  }
}

void Lifecycle::ObjectDeactivated(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) Disable(*object.components_[i]);
}

void Lifecycle::EnabledChanged(Component& c) {
  if (!c.created_ || c.destroying_ || !c.GetGameObject().ActiveInHierarchy()) return;
  if (c.enabled_) {
    Enable(c);
  } else {
    Disable(c);
  }
}

void Lifecycle::DestroyComponent(Component& c) {
  if (c.destroying_ || &c == static_cast<Component*>(&c.GetGameObject().GetTransform())) return;
  c.destroying_ = true;
  Disable(c);
  if (c.created_) c.OnDestroy();
  c.GetGameObject().RemoveComponent(&c);
}

namespace {

// First pass of destroying a subtree: everything stops being live before any OnDestroy runs,
// and nothing in it can be destroyed a second time from a hook.
void MarkDestroying(GameObject& object, std::vector<Ref<GameObject>>& order) {
  order.emplace_back(&object);
  for (const auto& child : object.Children()) MarkDestroying(*child, order);
}

}  // namespace

void Lifecycle::DestroyGameObject(GameObject& object) {
  if (object.destroying_) return;
  std::vector<Ref<GameObject>> subtree;
  MarkDestroying(object, subtree);
  for (const Ref<GameObject>& ref : subtree) {
    GameObject& o = *ref.Get();
    o.destroying_ = true;
    for (const auto& c : o.components_) c->destroying_ = true;
  }
  for (const Ref<GameObject>& ref : subtree) {
    GameObject* o = ref.Get();
    if (o == nullptr) continue;
    if (o->activeInHierarchy_) ++o->deactivations_;
    for (std::size_t i = 0; i < o->components_.size(); ++i) Disable(*o->components_[i]);
    o->activeInHierarchy_ = false;
  }
  for (const Ref<GameObject>& ref : subtree) {
    GameObject* o = ref.Get();
    if (o == nullptr) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->created_) o->components_[i]->OnDestroy();
  }
  object.Detach();  // the returned owner goes out of scope: the subtree is freed here
}

void Lifecycle::QueueDestroy(Object* object) {
  S().pendingDestroy.push_back(object);
  S().pendingDestroyIds.push_back(object->Handle());
}

void Lifecycle::FlushDestroyed() {
  State& s = S();
  while (!s.pendingDestroy.empty()) {
    std::vector<Object*> objects;
    std::vector<HandleId> ids;
    objects.swap(s.pendingDestroy);
    ids.swap(s.pendingDestroyIds);
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (HandleTable::Resolve(ids[i]) == objects[i]) Object::DestroyImmediate(objects[i]);
  }
}

void Lifecycle::RunPendingStarts() {
  State& s = S();
  std::vector<Ref<Component>> pending;
  pending.swap(s.pendingStart);
  StableSortByHookOrder(pending);
  for (const Ref<Component>& ref : pending) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    c->startQueued_ = false;
    if (!c->live_ || c->started_) continue;  // queued again when next enabled
    c->started_ = true;
    c->OnStart();
  }
}

template <class Call>
void Lifecycle::ForEachTicking(std::uint8_t idleHook, Call call) {
  State& s = S();
  ++s.iterating;
  const std::size_t count = s.ticking.size();  // components enabled during the pass wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = s.ticking[i];
    if (c == nullptr || !c->started_ || (c->idleHooks_ & idleHook) != 0) continue;
    call(*c);
    // Still in its slot (slots are not reused during a pass) and now known to do nothing in
    // any per-frame hook: later passes need not visit it.
    if (s.ticking[i] == c && c->idleHooks_ == Component::IDLE_EVERY_FRAME) {
      s.ticking[i] = nullptr;
      c->tickIndex_ = -1;
      --s.tickingCount;
    }
  }
  --s.iterating;
  Compact();
}

void Lifecycle::CallFixedUpdate() {
  ForEachTicking(Component::IDLE_FIXED_UPDATE, [](Component& c) { c.OnFixedUpdate(); });
}
void Lifecycle::CallUpdate() {
  ForEachTicking(Component::IDLE_UPDATE, [](Component& c) { c.OnUpdate(); });
}
void Lifecycle::CallLateUpdate() {
  ForEachTicking(Component::IDLE_LATE_UPDATE, [](Component& c) { c.OnLateUpdate(); });
}

void Lifecycle::SendApplicationPause(bool paused) {
  State& s = S();
  ++s.iterating;
  const std::size_t count = s.live.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = s.live[i]) c->OnApplicationPause(paused);
  --s.iterating;
  Compact();
}

void Lifecycle::SendApplicationQuit() {
  State& s = S();
  ++s.iterating;
  const std::size_t count = s.live.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = s.live[i]) c->OnApplicationQuit();
  --s.iterating;
  Compact();
}

std::size_t Lifecycle::LiveCount() noexcept { return S().liveCount; }

}  // namespace engine
