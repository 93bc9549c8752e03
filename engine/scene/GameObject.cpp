/*
 * Builds the object tree and keeps its ownership, scene and active state consistent. An object is
 * owned by its parent's child list or by its scene's roots; Create puts it there through Adopt,
 * and Reparent moves it with Detach. Activity is cached per object and recomputed downwards by
 * RefreshActiveInHierarchy, which tells Lifecycle of each change. Destruction is handed to
 * Lifecycle.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene, GameObject* parent)
    : Object(std::move(name)), parent_(parent), scene_(scene) {
  auto transform = std::make_unique<Transform>();
  // The transform skips Attach, so Lifecycle is not told of it; being pushed here makes it the
  // first component.
  transform->gameObject_ = this;
  transform->created_ = true;  // no hooks of its own
  transform->SetName(Name());
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

// Children go first so that a child never outlives the parent it points to.
GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
  Scene* scene = parentObject ? parentObject->scene_ : &SceneManager::CreationScene();
  return Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene, parentObject)),
               scene, parentObject);
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
  return Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene, nullptr)),
               &scene, nullptr);
}

GameObject& GameObject::Adopt(std::unique_ptr<GameObject> object, Scene* scene,
                              GameObject* parent) {
  GameObject& result = *object;
  auto& list = parent ? parent->children_ : scene->roots_;
  list.push_back(std::move(object));
  // Set directly, without Lifecycle, as the new object has only its transform; under an inactive
  // parent it starts inactive.
  result.activeInHierarchy_ =
      result.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  return result;
}

void GameObject::Attach(std::unique_ptr<Component> component, int hookOrder) {
  Component& c = *component;
  c.gameObject_ = this;
  c.hookOrder_ = hookOrder;
  c.SetName(Name());
  components_.push_back(std::move(component));
  if (destroying_) {
    c.destroying_ = true;  // added from a destroy hook: it goes with its object
    return;
  }
  // Told last, once the component is in components_ with its object, hook order and name set.
  Lifecycle::ComponentAttached(c);
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroying_) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::SetLayer(int layer) {
  if (layer >= 0 && layer < 32) layer_ = layer;
}

void GameObject::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  // Ends the walk where nothing changes: a child with activeSelf_ false stays inactive when its
  // parent turns on, so its subtree is not visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    // One batch for the whole subtree so first-time creation hooks run in hook order.
    Lifecycle::Batch batch;
    Lifecycle::ObjectActivated(*this);
    // Indexed, with the size read again on each pass, so the loop stays valid if children_ grows
    // meanwhile.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
  } else {
    ++deactivations_;
    Lifecycle::ObjectDeactivated(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
  }
}

const std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingsAtRoot() const {
  return scene_->roots_;
}

// The caller takes ownership, and dropping the result destroys the subtree; parent_ and scene_
// keep their old values.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it =
      std::find_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  return self;
}

void GameObject::Reparent(GameObject* parent, Scene* scene, int index) {
  // Detach finds the owning list through parent_ and scene_, so it must run before they change.
  std::unique_ptr<GameObject> self = Detach();
  if (!self) return;
  if (parent != parent_ && transform_ != nullptr) transform_->TouchPose();
  parent_ = parent;
  if (scene != scene_) SetSceneRecursive(scene);
  auto& list = parent ? parent->children_ : scene->roots_;
  // Positions count without this object: moving A of A, B, C to 1 gives B, A, C. Negative or too
  // large values put it last.
  const auto at = index < 0 ? list.size() : std::min(static_cast<std::size_t>(index), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
  RefreshActiveInHierarchy();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (const auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::DestroyNow() { Lifecycle::DestroyGameObject(*this); }

}  // namespace engine
