/*
 * Loads and unloads scenes through the asset catalogue, keeping a list of loaded scenes and a map
 * of operations in flight. A load or unload enters its key in the map before its first wait and
 * removes it at the end, so a second request for that key is turned away in between. While it
 * runs, it polls its handle once per frame and reports progress. Waiting for all operations means
 * waiting for that map to empty, after which a second routine waits for the asset operations.
 */
#include "game/content/ContentSceneManager.h"

#include <algorithm>

#include "engine/assets/AssetCatalogue.h"
#include "engine/context/Context.h"
#include "engine/platform/Log.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "game/content/ContentSystem.h"
#include "game/core/Vorn.h"

namespace vorn {
namespace {

struct State {
  // A vector keeps the load order, which a map sorted by key would lose. Keys stay unique because
  // TryLoadSceneAsync refuses one that is loaded or in flight.
  std::vector<std::pair<std::string, engine::SceneRecord>> _loadedSceneDictionary;
  std::map<std::string, engine::LoadHandle> _currentOperations;
};

State& S() { return engine::Context::Current().Get<State>(); }

// The iterator lasts only until the list changes, so it must not be used after a co_await.
auto FindLoaded(const std::string& key) {
  return std::find_if(S()._loadedSceneDictionary.begin(), S()._loadedSceneDictionary.end(),
                      [&](const auto& entry) { return entry.first == key; });
}

bool IsLoaded(const std::string& key) {
  return FindLoaded(key) != S()._loadedSceneDictionary.end();
}

engine::Routine CallbackAfterAssets(std::function<void()> completionCallback) {
  const auto assetsDone = [] { return ContentAssetManager::CurrentOperations().empty(); };
  co_await engine::WaitUntil(assetsDone);
  if (completionCallback) completionCallback();
}

}  // namespace

engine::Task<engine::SceneRecord> ContentSceneManager::TryLoadSceneAsync(
    std::string key, engine::LoadSceneMode mode, ProgressCallback onProgress) {
  if (IsLoaded(key) || S()._currentOperations.contains(key)) {
    engine::Log::Warning("Tried to load, loaded scene!");
    co_return engine::SceneRecord{};
  }
  const engine::LoadHandle handle = engine::AssetCatalogue::LoadSceneAsync(key, mode);
  S()._currentOperations[key] = handle;
  while (handle.IsValid() && !handle.IsDone()) {
    if (onProgress) onProgress(handle.Progress());
    co_await engine::NextFrame();
  }
  if (handle.Status() == engine::LoadStatus::Succeeded) {
    // Old entries go only once a Single load has succeeded; after a failed one the list stands as
    // it was.
    if (mode == engine::LoadSceneMode::Single) S()._loadedSceneDictionary.clear();
    S()._loadedSceneDictionary.emplace_back(key, handle.Scene());
  } else {
    engine::Log::Error("The scene of catalogue key failed to load: " + key);
  }
  S()._currentOperations.erase(key);
  co_return handle.Scene();
}

engine::Task<> ContentSceneManager::UnloadSceneAsync(std::string key, ProgressCallback onProgress) {
  const auto loaded = FindLoaded(key);
  if (loaded == S()._loadedSceneDictionary.end() || S()._loadedSceneDictionary.size() == 1 ||
      S()._currentOperations.contains(key))
    co_return;
  const engine::LoadHandle handle = engine::AssetCatalogue::UnloadSceneAsync(loaded->second);
  S()._currentOperations[key] = handle;
  while (handle.IsValid() && !handle.IsDone()) {
    if (onProgress) onProgress(handle.Progress());
    co_await engine::NextFrame();
  }
  engine::AssetCatalogue::Release(handle);
  // Searched afresh, since other operations may have changed the list during the wait and
  // invalidated `loaded`.
  if (const auto done = FindLoaded(key); done != S()._loadedSceneDictionary.end())
    S()._loadedSceneDictionary.erase(done);
  S()._currentOperations.erase(key);
}

engine::Task<> ContentSceneManager::UnloadAllAdditiveScenesAsync(std::string exceptKey,
                                                                 ProgressCallback onProgress) {
  const auto count = static_cast<float>(S()._loadedSceneDictionary.size());
  // Works on a copy of the keys, because each unload erases from the list itself.
  std::vector<std::string> keys = LoadedSceneKeys();
  std::erase(keys, exceptKey);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ProgressCallback combined;
    if (onProgress)
      combined = [onProgress, i, count](float p) {
        // Each scene has an equal share: with 4 loaded, the second (i = 1) at p = 0.5 gives (100 +
        // 50) / 4 = 37.5.
        onProgress((static_cast<float>(i) * 100 + p * 100) / count);
      };
    co_await UnloadSceneAsync(keys[i], combined);
  }
}

engine::Task<> ContentSceneManager::WaitTillAllCurrentOperationsFinish(
    std::function<void()> completionCallback) {
  const auto scenesDone = [] { return S()._currentOperations.empty(); };
  co_await engine::WaitUntil(scenesDone);
  // The task ends without waiting for the callback. With no content system to run the routine, the
  // callback is not called.
  if (ContentSystem* content = Vorn::GetSystem<ContentSystem>())
    static_cast<void>(
        engine::StartRoutine(*content, CallbackAfterAssets(std::move(completionCallback))));
}

std::vector<std::string> ContentSceneManager::LoadedSceneKeys() {
  std::vector<std::string> keys;
  for (const auto& [key, record] : S()._loadedSceneDictionary) keys.push_back(key);
  return keys;
}

bool ContentSceneManager::IsInFlight(const std::string& key) {
  return S()._currentOperations.contains(key);
}

}  // namespace vorn
