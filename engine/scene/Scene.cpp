#include "engine/scene/Scene.h"

#include "engine/context/Context.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct SceneHandles {
  int next = 1;
};

}  // namespace

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)),
      path_(std::move(path)),
      buildIndex_(buildIndex),
      handle_(Context::Current().Get<SceneHandles>().next++) {}

Scene::~Scene() { DestroyAllRoots(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& root : roots_) out.push_back(root.get());
  return out;
}

void Scene::DestroyAllRoots() {
  // Hooks may create or destroy other roots while we go: take one at a time from the back.
  while (!roots_.empty()) Object::DestroyImmediate(roots_.back().get());
}

}  // namespace engine
