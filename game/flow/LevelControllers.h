#pragma once

#include <vector>

#include "engine/context/Context.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/content/SceneReference.h"
#include "game/content/SceneSystem.h"
#include "game/core/AppSystem.h"
#include "game/core/Vorn.h"
#include "game/flow/ILevelController.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/Levels.h"
#include "game/ui/ILoadingApperable.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

// Turns a level description into scene objects and removes them again.
template <class T>
class ISpawnManager {
 public:
  virtual void Spawn(T& data) = 0;
  virtual void Despawn() = 0;

 protected:
  ~ISpawnManager() = default;
};

class LevelDataSpawnController : public engine::Component, public ISpawnManager<LevelData> {};

// Builds the level's board at the world origin and destroys it when the level goes.
class LevelSpawnManager final : public LevelDataSpawnController {
 public:
  void Spawn(LevelData& data) override;
  void Despawn() override;
  [[nodiscard]] engine::GameObject* InstantiatedLevelPrefab() const {
    return instantiatedLevelPrefab.Get();
  }

 private:
  engine::Ref<engine::GameObject> instantiatedLevelPrefab;
};

// Runs a whole level change for levels of class T: cover the screen (not for the first load of
// a run through a T controller), let the previous controller remove its level, announce the
// unload, reload the game scene, spawn the new level, announce it, uncover the screen.
template <class T>
class BaseLevelController : public engine::Component,
                            public ILoadingApperable,
                            public ILevelController {
 public:
  static constexpr bool USE_FIRSTOPEN = true;

  void LoadLevel(ILevel* level, ILevelController* previousLevelController) override {
    currentLevel = dynamic_cast<T*>(level);
    LoadingType loadingType = LoadingType::InOnly;
    if (USE_FIRSTOPEN && Session().firstOpen) {
      loadingType = LoadingType::None;
      Session().firstOpen = false;
    }
    static_cast<void>(
        engine::StartRoutine(*this, LevelChange(loadingType, previousLevelController)));
  }

  [[nodiscard]] const vorn::SceneReference& SceneReference() { return sceneReference(); }
  [[nodiscard]] T* CurrentLevel() const noexcept { return currentLevel; }

  engine::Routine AppearLoadingWindow(LoadingWindow* loadingWindow,
                                      LoadingType loadingType) override {
    return LoadingCover::Appear(loadingWindow, loadingType);
  }
  engine::Routine DisappearLoadingWindow(LoadingWindow* loadingWindow,
                                         LoadingType loadingType) override {
    return LoadingCover::Disappear(loadingWindow, loadingType);
  }
  engine::Routine LoadLevelAssetsAndConfiguration() override { co_await engine::NextFrame(); }
  engine::Routine UnLoadLevelAssetsAndConfiguration() override { co_await engine::NextFrame(); }

 protected:
  // The first game scene: every level is played in it.
  virtual const vorn::SceneReference& sceneReference() {
    ISceneSystem* scenes = SceneSystem();
    _sceneReference = scenes != nullptr && !scenes->GameScenes().empty()
                          ? scenes->GameScenes().front()
                          : vorn::SceneReference();
    return _sceneReference;
  }
  virtual void Initialize() {}
  void OnCreate() override { Initialize(); }

  ISceneSystem* SceneSystem() {
    if (!_sceneSystem) _sceneSystem = Vorn::GetSystem<vorn::SceneSystem>();
    return _sceneSystem.Get();
  }
  ILevelSystem* GetLevelSystem() {
    if (!_levelSystem) _levelSystem = Vorn::GetSystem<LevelSystem>();
    return _levelSystem.Get();
  }

  T* currentLevel = nullptr;

 private:
  static LoadingWindow* FindLoadingWindow() {
    WindowSystem* windows = Vorn::GetSystem<WindowSystem>();
    return windows != nullptr ? windows->ForceGet<LoadingWindow>() : nullptr;
  }

  engine::Routine LevelChange(LoadingType loadingType, ILevelController* previous) {
    const engine::Ref<ILevelController> previousController(previous);
    co_await AppearLoadingWindow(FindLoadingWindow(), loadingType);
    if (ILevelController* p = previousController.Get())
      co_await p->UnLoadLevelAssetsAndConfiguration();
    if (AppSystem* app = Vorn::GetSystem<AppSystem>()) co_await app->CleanMemory();
    if (ILevelSystem* levels = GetLevelSystem()) levels->LevelUnLoaded();
    co_await engine::NextFrame();
    const engine::Ref<BaseLevelController> self(this);
    ISceneSystem* scenes = SceneSystem();
    if (scenes == nullptr) co_return;
    scenes->LoadScene(sceneReference().scenePath, 0, LoadingType::None, [self] {
      if (BaseLevelController* controller = self.Get())
        static_cast<void>(engine::StartRoutine(*controller, controller->AfterSceneLoaded()));
    });
  }

  engine::Routine AfterSceneLoaded() {
    co_await LoadLevelAssetsAndConfiguration();
    if (ILevelSystem* levels = GetLevelSystem()) levels->LevelLoaded(currentLevel);
    static_cast<void>(engine::StartRoutine(
        *this, DisappearLoadingWindow(FindLoadingWindow(), LoadingType::OutOnly)));
  }

  vorn::SceneReference _sceneReference;
  engine::Ref<ISceneSystem> _sceneSystem;
  engine::Ref<ILevelSystem> _levelSystem;

 private:
  // Each class of level counts its first load once per run (engine context).
  struct SessionState {
    bool firstOpen = true;
  };
  static SessionState& Session() { return engine::Context::Current().Get<SessionState>(); }
};

// Loads board levels: every spawn manager of the loaded scenes spawns the level, and removing
// it despawns them and returns every pooled gameplay object. The spawn managers are collected
// on each load and unload, so a replaced scene never leaves stale ones behind.
class DefaultLevelController : public BaseLevelController<LevelData> {
 public:
  engine::Routine LoadLevelAssetsAndConfiguration() override;
  engine::Routine UnLoadLevelAssetsAndConfiguration() override;
};

// Authored for levels that want their own controller; loads like the default one.
class CustomLevelController final : public DefaultLevelController {};

// Loads bonus levels into the game scene and spawns nothing.
class BonusLevelController final : public BaseLevelController<BonusLevelData> {};

}  // namespace vorn
