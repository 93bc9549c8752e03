/*
 * Loads scenes in routines and keeps the paths or names of those it added in `activeScenes`, where
 * the position serves as the order index. LoadScene picks the plain routine or the one that wraps
 * it in the loading window; both end up in LoadAdditiveSceneAsync, which checks the name, unloads
 * what the index replaces, loads, and then calls back. Loads running at the same time share
 * `loadingOperations`, so that each callback waits for all of them. Separately, two scene manager
 * listeners turn every load and unload into events.
 */
#include "game/content/SceneSystem.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/EventManager.h"
#include "game/core/ILevelService.h"
#include "game/core/Vorn.h"
#include "game/core/events/SceneEvents.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

// The listeners capture `this`, so their ids are kept for DeInitialize to remove them before the
// system is gone.
void SceneSystem::Initialize() {
  loadedListener = engine::SceneManager::AddSceneLoadedListener(
      [this](engine::Scene& scene) { OnAnySceneLoaded(scene); });
  unloadedListener = engine::SceneManager::AddSceneUnloadedListener(
      [this](engine::Scene& scene) { OnAnySceneUnLoaded(scene); });
}

void SceneSystem::DeInitialize() {
  engine::SceneManager::RemoveListener(loadedListener);
  engine::SceneManager::RemoveListener(unloadedListener);
}

void SceneSystem::OnStart() {
  LoadPermanentScenes();
  static_cast<void>(engine::StartRoutine(*this, LateInitialize()));
}

void SceneSystem::LoadPermanentScenes() {
  for (const SceneReference& scene : permanentScenes) {
    // Scenes already open or not in the build are passed over silently. Permanent scenes do not
    // enter `activeScenes`, so the unloading in LoadAdditiveSceneAsync does not reach them.
    if (IsSceneOpen(scene.scenePath) || !IsSceneValid(scene.scenePath)) continue;
    engine::SceneManager::LoadScene(scene.scenePath, engine::LoadSceneMode::Additive);
  }
}

engine::Routine SceneSystem::LateInitialize() {
  co_await engine::WaitForEndOfFrame();
  if (ILevelService* levels = Vorn::Service<ILevelService>()) levels->ConfigureAndLoadLevel();
}

void SceneSystem::LoadScene(const std::string& sceneName, int sceneOrderIndex,
                            LoadingType loadingType, std::function<void()> onSceneLoaded) {
  if (loadingType == LoadingType::None) {
    static_cast<void>(engine::StartRoutine(
        *this, LoadAdditiveSceneAsync(sceneName, sceneOrderIndex, std::move(onSceneLoaded))));
  } else {
    static_cast<void>(engine::StartRoutine(
        *this, LoadAdditiveSceneAsyncWithLoading(sceneName, sceneOrderIndex, loadingType,
                                                 std::move(onSceneLoaded))));
  }
}

void SceneSystem::LoadGameScene() {
  if (gameScenes.empty()) return;
  LoadScene(gameScenes[0].scenePath, 0, LoadingType::InAndOut, nullptr);
}

void SceneSystem::LoadInitialScene() {
  LoadScene(initialScene.scenePath, 0, LoadingType::OutOnly, nullptr);
}

// True when no load is registered. Entries are never null, as only an operation that exists is
// added.
bool SceneSystem::AllLoadsDone() const {
  return std::all_of(loadingOperations.begin(), loadingOperations.end(),
                     [](const engine::AsyncOperationPtr& op) { return op->IsDone(); });
}

engine::Routine SceneSystem::LoadAdditiveSceneAsync(std::string sceneName, int sceneOrderIndex,
                                                    std::function<void()> onSceneLoaded) {
  // An unknown scene ends the routine before anything is unloaded, and `onSceneLoaded` is not
  // called.
  if (!IsSceneValid(sceneName)) {
    engine::Log::Warning(sceneName + " is not a valid scene!");
    co_return;
  }
  // Clamped before the cast, since -1 would otherwise become a huge unsigned index and nothing
  // would be replaced.
  const auto index = static_cast<std::size_t>(std::max(sceneOrderIndex, 0));
  if (activeScenes.size() > index && IsSceneOpen(activeScenes[index])) {
    // The test runs before the decrement, so the body sees the last position first and `index`
    // last. With [A, B, C] and index 1, C and then B are unloaded, and the new scene is appended
    // after A. An index past the end unloads nothing, and the scene still goes to the end of the
    // list.
    for (std::size_t i = activeScenes.size(); i-- > index;) {
      // Copied because the erase below destroys the string in the list, while the unload still
      // needs it.
      const std::string replaced = activeScenes[i];
      activeScenes.erase(activeScenes.begin() + static_cast<std::ptrdiff_t>(i));
      const engine::AsyncOperationPtr unload =
          engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneByPath(replaced));
      if (!unload) continue;
      const auto unloaded = [unload] { return unload->IsDone(); };
      co_await engine::WaitUntil(unloaded);
    }
  }
  const engine::AsyncOperationPtr load = engine::SceneManager::LoadSceneAsync(sceneName);
  if (load) {
    loadingOperations.push_back(load);
    const auto loaded = [load] { return load->IsDone(); };
    co_await engine::WaitUntil(loaded);
    std::erase(loadingOperations, load);
  }
  activeScenes.push_back(sceneName);
  if (MAKE_LAST_ADDITIVE_SCENE_ACTIVE)
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByPath(sceneName));
  // A scene that finishes early holds its callback back until the other registered loads are done
  // too, so no callback runs in the middle of an overlapping load.
  const auto othersDone = [this] { return AllLoadsDone(); };
  co_await engine::WaitUntil(othersDone);
  if (onSceneLoaded) onSceneLoaded();
}

// The steps run strictly one after another. The callback belongs to the load routine, so it has
// run before the window starts to disappear. The name is taken by value because the caller's
// string may be gone when the routine resumes.
engine::Routine SceneSystem::LoadAdditiveSceneAsyncWithLoading(
    std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
    std::function<void()> onSceneLoaded) {
  co_await engine::WaitForEndOfFrame();
  LoadingWindow* window = nullptr;
  if (WindowSystem* windows = Vorn::GetSystem<WindowSystem>())
    window = windows->ForceGet<LoadingWindow>();
  const engine::RoutineHandle appear =
      engine::StartRoutine(*this, AppearLoadingWindow(window, loadingType));
  co_await engine::WaitForRoutine(appear);
  const engine::RoutineHandle load = engine::StartRoutine(
      *this, LoadAdditiveSceneAsync(sceneName, sceneOrderIndex, std::move(onSceneLoaded)));
  co_await engine::WaitForRoutine(load);
  const engine::RoutineHandle disappear =
      engine::StartRoutine(*this, DisappearLoadingWindow(window, loadingType));
  co_await engine::WaitForRoutine(disappear);
}

engine::Routine SceneSystem::AppearLoadingWindow(LoadingWindow* loadingWindow,
                                                 LoadingType loadingType) {
  return LoadingCover::Appear(loadingWindow, loadingType);
}

engine::Routine SceneSystem::DisappearLoadingWindow(LoadingWindow* loadingWindow,
                                                    LoadingType loadingType) {
  return LoadingCover::Disappear(loadingWindow, loadingType);
}

bool SceneSystem::IsSceneOpen(const std::string& sceneNameOrPath) const {
  for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
    const engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
    if (scene != nullptr && (scene->Name() == sceneNameOrPath || scene->Path() == sceneNameOrPath))
      return true;
  }
  return false;
}

bool SceneSystem::IsSceneValid(const std::string& sceneNameOrPath) const {
  for (int i = 0; i < engine::SceneManager::BuildSceneCount(); ++i) {
    const std::string path = engine::SceneManager::BuildScenePath(i);
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot before the file name belongs to a folder and is ignored. "scenes/Game.scene" has start
    // 7 and end 11, giving "Game"; "v1.2/Game" has its dot at 2, before start 5, so the name runs
    // to the end.
    const std::size_t end = dot == std::string::npos || dot < start ? path.size() : dot;
    if (path == sceneNameOrPath || path.substr(start, end - start) == sceneNameOrPath) return true;
  }
  return false;
}

// Compares paths only, unlike IsSceneOpen and IsSceneValid, so a game scene authored by its bare
// name does not match here.
bool SceneSystem::IsGameScene(const engine::Scene& scene) const {
  return std::any_of(gameScenes.begin(), gameScenes.end(),
                     [&](const SceneReference& s) { return s.scenePath == scene.Path(); });
}

void SceneSystem::OnAnySceneLoaded(engine::Scene& scene) {
  if (IsGameScene(scene)) EventManager::Send(GameSceneLoadedEvent::Create(scene));
  EventManager::Send(SceneLoadedEvent::Create(scene));
}

void SceneSystem::OnAnySceneUnLoaded(engine::Scene& scene) {
  if (IsGameScene(scene)) EventManager::Send(GameSceneUnloadedEvent::Create(scene));
  EventManager::Send(SceneUnloadedEvent::Create(scene));
}

}  // namespace vorn
