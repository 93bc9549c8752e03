/*
 * Gives the rest of the game one system through which to request content, passing each request on
 * to the static functions of the asset manager or the scene manager. Asset and location loads go
 * through `Run`, which starts them as routines and returns at once, so their results arrive in the
 * callbacks. Scene operations skip `Run` and hand their task back to the caller, while releases
 * are plain direct calls. The system itself keeps no record of what is loaded or in flight.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routines.h"
#include "engine/scene/Template.h"
#include "game/content/ContentAssetManager.h"
#include "game/content/ContentSceneManager.h"
#include "game/core/BaseSystem.h"

namespace vorn {

// Loads and releases catalogued content: assets and asset lists by reference or keys, their
// locations, and scenes by catalogue key. Asset loads run as routines on this system and
// report through their callbacks (any may be empty); scene operations are awaitable tasks.
class ContentSystem final : public BaseSystem<ContentSystem> {
 public:
  // Authored: the templates that catalogued component assets name (ComponentReference).
  std::vector<engine::Template> catalogueTemplates;

  // T is the kind of reference and U the asset type handed to `onComplete`. U can't be deduced
  // from a lambda, so a caller passing one has to name both types.
  template <class T, class U>
  void LoadAssetAsync(T reference, std::function<void(const U*)> onComplete,
                      ProgressCallback onProgress = {}) {
    Run(ContentAssetManager::LoadAssetAsync<T, U>(std::move(reference), std::move(onComplete),
                                                  std::move(onProgress)));
  }
  template <class U>
  void LoadAssetAsync(std::vector<std::string> keys,
                      std::function<void(std::vector<const U*>)> onComplete, engine::MergeMode mode,
                      ProgressCallback onProgress = {}) {
    Run(ContentAssetManager::LoadAssetAsync<U>(std::move(keys), std::move(onComplete), mode,
                                               std::move(onProgress)));
  }
  template <class U>
  void LoadAssetsFromLocationsAsync(std::vector<engine::AssetLocation> locations,
                                    std::function<void(std::vector<const U*>)> onComplete,
                                    ProgressCallback onProgress = {}) {
    Run(ContentAssetManager::LoadAssetsFromLocationsAsync<U>(
        std::move(locations), std::move(onComplete), std::move(onProgress)));
  }
  // The merge mode has no default on purpose of overload choice: a key vector passed without a
  // mode selects the template below, with T as the vector type.
  void LoadResourceLocationsAsync(
      std::vector<std::string> keys,
      std::function<void(const std::vector<engine::AssetLocation>&)> onComplete,
      engine::MergeMode mode, std::string type = {}, ProgressCallback onProgress = {}) {
    Run(ContentAssetManager::LoadResourceLocationsAsync(
        std::move(keys), std::move(onComplete), mode, std::move(type), std::move(onProgress)));
  }
  template <class T>
  void LoadResourceLocationsAsync(
      T reference, std::function<void(const std::vector<engine::AssetLocation>&)> onComplete,
      std::string type = {}, ProgressCallback onProgress = {}) {
    Run(ContentAssetManager::LoadResourceLocationsAsync<T>(
        std::move(reference), std::move(onComplete), std::move(type), std::move(onProgress)));
  }

  template <class T>
  void ReleaseLoadedTargetAsset(const T& asset) {
    ContentAssetManager::ReleaseLoadedTargetAsset(asset);
  }
  template <class T>
  void ReleaseLoadedTargetAssets(const T& asset) {
    ContentAssetManager::ReleaseLoadedTargetAssets(asset);
  }
  void ReleaseAllLoadedAssets() { ContentAssetManager::ReleaseAllLoadedAssets(); }

  // Not passed to `Run`, because the scene record is the task's result and reaches the caller only
  // through awaiting it.
  engine::Task<engine::SceneRecord> LoadSceneAsync(std::string key, engine::LoadSceneMode mode,
                                                   ProgressCallback onProgress = {}) {
    return ContentSceneManager::TryLoadSceneAsync(std::move(key), mode, std::move(onProgress));
  }
  engine::Task<> UnloadSceneAsync(std::string key, ProgressCallback onProgress = {}) {
    return ContentSceneManager::UnloadSceneAsync(std::move(key), std::move(onProgress));
  }
  // Names no scene to spare, yet one stays: with A, B and C loaded, A and B are unloaded in turn,
  // and C is then refused as the only one left.
  engine::Task<> UnloadAllAddtiveScenesAsync(ProgressCallback onProgress = {}) {
    return ContentSceneManager::UnloadAllAdditiveScenesAsync({}, std::move(onProgress));
  }
  engine::Task<> WaitTillAllCurrentOperationsFinish(std::function<void()> completionCallback = {}) {
    return ContentSceneManager::WaitTillAllCurrentOperationsFinish(std::move(completionCallback));
  }

 private:
  // Drops the routine's handle, so callers can neither wait for a load nor stop it through this
  // system; the callbacks are their only report.
  void Run(engine::Routine routine) {
    static_cast<void>(engine::StartRoutine(*this, std::move(routine)));
  }
};

}  // namespace vorn
