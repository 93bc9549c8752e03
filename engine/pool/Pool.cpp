/*
 * Hands out copies of a template and takes them back for reuse. A copy is built inactive under the
 * rest root and moves between two lists, resting and spawned. Spawning takes or builds a copy,
 * places it, and lets Hand record it, activate it and tell its IPoolable components. Despawning
 * runs the other way: hooks first, then deactivation and the return to the rest root. Copies can
 * be destroyed from outside at many points, so the lists hold checked references and are swept
 * before reuse.
 */
#include "engine/pool/Pool.h"

#include <algorithm>
#include <iterator>

#include "engine/pool/IPoolable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Hooks may destroy components or despawn other copies: keep checked references only.
template <class Notify>
void NotifyHierarchy(GameObject& object, Notify notify) {
  // Raw pointers serve only for the search. They become Refs before the first hook runs, so a
  // component destroyed by an earlier hook is skipped.
  std::vector<IPoolable*> found;
  object.GetComponentsInChildren(found, true);
  std::vector<Ref<IPoolable>> targets(found.begin(), found.end());
  for (const Ref<IPoolable>& target : targets)
    if (IPoolable* poolable = target.Get()) notify(*poolable);
}

}  // namespace

Pool::Pool(Template source, Transform& restRoot)
    : template_(std::move(source)), restRoot_(restRoot) {}

Component& Pool::Spawn(Transform* parent, bool worldPositionStays) {
  Copy copy = TakeResting();
  Transform& transform = copy.object->GetTransform();
  if (parent != nullptr) {
    // The rest root sits at the origin, so the template pose is the copy's world pose here.
    transform.SetParent(parent, worldPositionStays);
  } else {
    // The rest root is at the origin, so keeping the local pose gives the same world pose and
    // worldPositionStays makes no difference here.
    transform.SetParent(nullptr, false);
    SceneManager::MoveGameObjectToScene(*copy.object, SceneManager::ActiveScene());
  }
  return Hand(std::move(copy));
}

Component& Pool::Spawn(const Vec3& position, const Quat& rotation, Transform* parent) {
  Copy copy = TakeResting();
  Transform& transform = copy.object->GetTransform();
  transform.SetParent(parent, false);
  if (parent == nullptr)
    SceneManager::MoveGameObjectToScene(*copy.object, SceneManager::ActiveScene());
  // Set after parenting, because SetParent with false keeps the local pose and would carry an
  // earlier placement along with the new parent.
  transform.SetPositionAndRotation(position, rotation);
  return Hand(std::move(copy));
}

Component& Pool::Hand(Copy copy) {
  // Both are taken out before the move, which leaves the copy parameter without usable contents.
  Ref<Component> root = copy.root;
  GameObject& object = *copy.object;
  // Listed as spawned before the hooks run, so a hook that despawns this object finds it.
  spawned_.push_back(std::move(copy));
  // Creation and enable hooks (the first time: creation) see the final pose.
  object.SetActive(true);
  NotifyHierarchy(object, [](IPoolable& p) { p.OnSpawn(); });
  return *root;
}

// Returns false for an object that is not currently spawned from this pool, which makes a second
// despawn harmless.
bool Pool::Despawn(GameObject& object) {
  auto it = std::find_if(spawned_.begin(), spawned_.end(),
                         [&object](const Copy& c) { return c.object.Get() == &object; });
  if (it == spawned_.end()) return false;
  Copy copy = std::move(*it);
  // Removed before the hooks run, so a hook that despawns the same object again gets false instead
  // of recursing. The iterator is not used afterwards, since hooks may change the list.
  spawned_.erase(it);
  NotifyHierarchy(object, [](IPoolable& p) { p.OnDespawn(); });
  // A despawn hook may have destroyed the copy; then there is nothing to keep.
  if (!copy.object || copy.object->IsDestroyRequested()) return true;
  copy.object->SetActive(false);
  // If the rest root is gone, the copy stays inactive where it is and the pool no longer tracks
  // it.
  if (Transform* rest = restRoot_.Get()) {
    copy.object->GetTransform().SetParent(rest, false);
    resting_.push_back(std::move(copy));
  }
  return true;
}

void Pool::DespawnAll() {
  // Copies that despawn hooks spawn stay out until the next call.
  std::vector<Ref<GameObject>> handed;
  // Works from a snapshot, because Despawn erases from spawned_ and its hooks may add or remove
  // entries. A copy that a hook has already despawned just yields false.
  handed.reserve(spawned_.size());
  for (const Copy& copy : spawned_) handed.push_back(copy.object);
  for (const Ref<GameObject>& object : handed)
    if (GameObject* o = object.Get()) Despawn(*o);
  DropDestroyed();
}

// The count is a target for resting copies, not a number to add: with 3 resting, Prewarm(5) builds
// 2. Spawned copies are not counted, and a count of zero or less builds nothing.
void Pool::Prewarm(int count) {
  DropDestroyed();
  while (static_cast<int>(resting_.size()) < count) resting_.push_back(Build());
}

bool Pool::Owns(const GameObject& object) const {
  auto is = [&object](const Copy& c) { return c.object.Get() == &object; };
  return std::any_of(spawned_.begin(), spawned_.end(), is) ||
         std::any_of(resting_.begin(), resting_.end(), is);
}

bool Pool::IsSpawned(const GameObject& object) const {
  return std::any_of(spawned_.begin(), spawned_.end(),
                     [&object](const Copy& c) { return c.object.Get() == &object; });
}

// Entries whose object is gone stay listed until the next DropDestroyed, so they are skipped here
// and the list size is not used.
std::size_t Pool::SpawnedCount() const {
  return static_cast<std::size_t>(std::count_if(
      spawned_.begin(), spawned_.end(), [](const Copy& c) { return static_cast<bool>(c.object); }));
}

std::size_t Pool::RestingCount() const {
  return static_cast<std::size_t>(std::count_if(
      resting_.begin(), resting_.end(), [](const Copy& c) { return static_cast<bool>(c.object); }));
}

// Resting copies move over at once. Spawned ones go to the new root when they are despawned.
void Pool::SetRestRoot(Transform& restRoot) {
  restRoot_ = Ref<Transform>(restRoot);
  for (Copy& copy : resting_)
    if (copy.object) copy.object->GetTransform().SetParent(&restRoot, false);
}

Pool::Copy Pool::TakeResting() {
  // Sweeping first makes sure that the copy taken below still has its object and root component.
  DropDestroyed();
  if (resting_.empty()) return Build();
  // The copy that came back last goes out first, and taking it from the end shifts no other
  // entries.
  Copy copy = std::move(resting_.back());
  resting_.pop_back();
  Transform& transform = copy.object->GetTransform();
  // The last user may have moved or scaled the copy, so the local pose recorded by Build is put
  // back.
  transform.SetLocalPosition(copy.localPosition);
  transform.SetLocalRotation(copy.localRotation);
  transform.SetLocalScale(copy.localScale);
  return copy;
}

Pool::Copy Pool::Build() {
  // Built under the inactive rest root: its creation hooks wait until it is placed and active.
  Component& root = template_.Instantiate(restRoot_.Get());
  GameObject& object = root.GetGameObject();
  // Switched off itself, not just through its parent, so that moving it under an active parent
  // does not wake it before Hand does.
  object.SetActive(false);
  ++built_;
  const Transform& t = object.GetTransform();
  return Copy{Ref<GameObject>(object), Ref<Component>(root), t.LocalPosition(), t.LocalRotation(),
              t.LocalScale()};
}

void Pool::DropDestroyed() {
  // The object is checked before it is dereferenced. A copy without its root component is dropped
  // too, even if the object lives, because Hand has to return that component.
  auto dead = [](const Copy& c) { return !c.object || !c.root || c.object->IsDestroyRequested(); };
  std::erase_if(spawned_, dead);
  std::erase_if(resting_, dead);
}

}  // namespace engine
