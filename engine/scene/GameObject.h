#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class Transform;

// A node of the scene graph. Owns its components (the Transform first) and its child objects;
// the scene owns the root objects. Sibling order is the order of `children_`.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new active object at the root of the active scene, or under `parent`.
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  static GameObject& Create(std::string name, Scene& scene);

  [[nodiscard]] Transform& GetTransform() const noexcept { return *transform_; }
  [[nodiscard]] Scene* GetScene() const noexcept { return scene_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component), HookOrderOf<T>());
    return result;
  }

  // Finds a component by its class or by an interface it implements.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroying_) continue;
      if (T* t = ComponentCast<T>(*c)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->destroying_) continue;
      if (T* t = ComponentCast<T>(*c)) out.push_back(t);
    }
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  [[nodiscard]] bool ActiveSelf() const noexcept { return activeSelf_; }
  [[nodiscard]] bool ActiveInHierarchy() const noexcept { return activeInHierarchy_; }
  void SetActive(bool active);
  // Moves on each time this object leaves the active hierarchy (routines end with it).
  [[nodiscard]] std::uint32_t DeactivationCount() const noexcept { return deactivations_; }

  [[nodiscard]] const std::string& Tag() const noexcept { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }
  // 0..31, used by physics layer masks.
  [[nodiscard]] int Layer() const noexcept { return layer_; }
  void SetLayer(int layer);

  [[nodiscard]] GameObject* Parent() const noexcept { return parent_; }
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Children() const noexcept {
    return children_;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept {
    return components_;
  }

 protected:
  void DestroyNow() override;

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  friend class Lifecycle;

  GameObject(std::string name, Scene* scene, GameObject* parent);
  static GameObject& Adopt(std::unique_ptr<GameObject> object, Scene* scene, GameObject* parent);

  void Attach(std::unique_ptr<Component> component, int hookOrder);
  void RemoveComponent(Component* component);
  // Moves this object (owned by its current parent or scene) under `parent`, or to the roots
  // of `scene` when parent is null, at sibling position `index` (-1: last).
  void Reparent(GameObject* parent, Scene* scene, int index);
  std::unique_ptr<GameObject> Detach();
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& SiblingsAtRoot() const;
  void RefreshActiveInHierarchy();
  void SetSceneRecursive(Scene* scene);

  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  std::uint32_t deactivations_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
};

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
