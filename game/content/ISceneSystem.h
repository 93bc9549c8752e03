#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/content/SceneReference.h"
#include "game/ui/LoadingType.h"

namespace vorn {

// What level controllers need of the scene system.
class ISceneSystem {
 public:
  [[nodiscard]] virtual const std::vector<SceneReference>& GameScenes() const = 0;
  // Starts the load and returns at once; `onSceneLoaded` (may be empty) runs once the scene has
  // loaded. Loading type None loads plainly; any other type covers the load with the loading
  // window.
  virtual void LoadScene(const std::string& sceneName, int sceneOrderIndex, LoadingType loadingType,
                         std::function<void()> onSceneLoaded) = 0;
  [[nodiscard]] virtual bool IsSceneOpen(const std::string& sceneNameOrPath) const = 0;
  [[nodiscard]] virtual bool IsSceneValid(const std::string& sceneNameOrPath) const = 0;

 protected:
  ~ISceneSystem() = default;
};

}  // namespace vorn
