#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/CatalogueTypes.h"
#include "engine/assets/LoadHandle.h"
#include "engine/routine/Task.h"
#include "engine/scene/SceneManager.h"
#include "game/content/ContentAssetManager.h"

namespace vorn {

// Loads and unloads scenes named by catalogue keys and remembers those it loaded, in load
// order. The last scene it loaded is never unloaded by it.
class ContentSceneManager {
 public:
  // An empty record, with the warning "Tried to load, loaded scene!", when the key is loaded or
  // in flight already.
  static engine::Task<engine::SceneRecord> TryLoadSceneAsync(std::string key,
                                                             engine::LoadSceneMode mode,
                                                             ProgressCallback onProgress);
  // Nothing when the key is not loaded, is the only scene loaded, or is being unloaded.
  static engine::Task<> UnloadSceneAsync(std::string key, ProgressCallback onProgress);
  // Every loaded scene but `exceptKey`, in load order; progress runs from 0 to 100 over all.
  static engine::Task<> UnloadAllAdditiveScenesAsync(std::string exceptKey,
                                                     ProgressCallback onProgress);
  // Completes once no scene operation runs; `completionCallback` follows once no asset
  // operation runs either.
  static engine::Task<> WaitTillAllCurrentOperationsFinish(
      std::function<void()> completionCallback);

  [[nodiscard]] static std::vector<std::string> LoadedSceneKeys();
  [[nodiscard]] static bool IsInFlight(const std::string& key);
};

}  // namespace vorn
