/*
 * Collects a component's place from the inside out and then reverses it, so the resulting vector
 * starts with the scene and ends with the component's slot on its object.
 */
#include "engine/scene/SceneOrder.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

std::vector<int> ScenePosition(const Component& component) {
  std::vector<int> position;
  const GameObject& object = component.GetGameObject();
  const auto& components = object.Components();
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i].get() == &component) position.push_back(static_cast<int>(i));
  // For the second component on the first child of the third root in scene 0, the pushes are 1, 0,
  // 2, 0, which reverse to {0, 2, 0, 1}.
  for (const Transform* t = &component.GetTransform(); t != nullptr; t = t->Parent())
    position.push_back(t->SiblingIndex());
  const Scene* scene = object.GetScene();
  int sceneIndex = SceneManager::SceneCount();  // not among the loaded ones: the persistent one
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (SceneManager::GetSceneAt(i) == scene) sceneIndex = i;
  position.push_back(sceneIndex);
  std::reverse(position.begin(), position.end());
  return position;
}

}  // namespace engine
