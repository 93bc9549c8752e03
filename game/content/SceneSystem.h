#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "game/content/ISceneSystem.h"
#include "game/core/BaseSystem.h"
#include "game/core/SystemHookOrder.h"
#include "game/ui/ILoadingApperable.h"

namespace engine {
class Scene;
}

namespace vorn {

// Owns the game's scenes, all added on top of the start scene. On its first frame it adds the
// permanent scenes, and at the end of that frame it hands over to the level system. Each load
// at an order index first unloads the scenes this system added from that index on (newest
// first), then makes the new scene the active one. Every scene load and unload, whoever did
// it, is announced on the bus (game scenes with their own event first).
class SceneSystem final : public BaseSystem<SceneSystem>,
                          public ISceneSystem,
                          public ILoadingApperable {
 public:
  static constexpr int HOOK_ORDER = SystemHookOrder::SCENE_SYSTEM;
  const bool MAKE_LAST_ADDITIVE_SCENE_ACTIVE = true;

  // Authored.
  std::vector<SceneReference> permanentScenes;
  SceneReference mainScene;     // not read at run time
  SceneReference initialScene;  // read only by LoadInitialScene
  SceneReference gameArtScene;  // not read at run time
  std::vector<SceneReference> gameScenes;

  [[nodiscard]] const std::vector<SceneReference>& GameScenes() const override {
    return gameScenes;
  }
  void LoadScene(const std::string& sceneName, int sceneOrderIndex, LoadingType loadingType,
                 std::function<void()> onSceneLoaded) override;
  [[nodiscard]] bool IsSceneOpen(const std::string& sceneNameOrPath) const override;
  [[nodiscard]] bool IsSceneValid(const std::string& sceneNameOrPath) const override;

  engine::Routine AppearLoadingWindow(LoadingWindow* loadingWindow,
                                      LoadingType loadingType) override;
  engine::Routine DisappearLoadingWindow(LoadingWindow* loadingWindow,
                                         LoadingType loadingType) override;

  // Covered load of the first game scene at order index 0, fading in and out.
  void LoadGameScene();
  // Covered load of the initial scene that only fades out; nothing in the start-up calls it.
  void LoadInitialScene();

  // The scenes this system loaded and has not unloaded, in load order (the order index).
  [[nodiscard]] const std::vector<std::string>& ActiveScenes() const noexcept {
    return activeScenes;
  }

  void Initialize() override;
  void DeInitialize() override;

 protected:
  void OnStart() override;

 private:
  void LoadPermanentScenes();
  engine::Routine LateInitialize();
  engine::Routine LoadAdditiveSceneAsync(std::string sceneName, int sceneOrderIndex,
                                         std::function<void()> onSceneLoaded);
  engine::Routine LoadAdditiveSceneAsyncWithLoading(std::string sceneName, int sceneOrderIndex,
                                                    LoadingType loadingType,
                                                    std::function<void()> onSceneLoaded);
  void OnAnySceneLoaded(engine::Scene& scene);
  void OnAnySceneUnLoaded(engine::Scene& scene);
  [[nodiscard]] bool IsGameScene(const engine::Scene& scene) const;
  [[nodiscard]] bool AllLoadsDone() const;

  std::vector<engine::AsyncOperationPtr> loadingOperations;
  std::vector<std::string> activeScenes;
  int loadedListener = 0;
  int unloadedListener = 0;
};

}  // namespace vorn
