#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/LoadHandle.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"
#include "game/content/AssetHandleHolders.h"

namespace vorn {

using ProgressCallback = std::function<void(float)>;

// Loads assets through the catalogue and keeps every handle by the key it was loaded with
// until it is released. A load records its handle whether it succeeded or not; a second load
// of a key that is held already gives its result to its caller and is then released, the
// first handle staying the one held (the data is shared per asset, so it stays loaded).
class ContentAssetManager {
 public:
  // Single asset of reference type T (AssetReference or derived), read as U (engine::Asset,
  // std::string or nlohmann::json); the callback gets null when there is none of that type.
  template <class T, class U>
  static engine::Routine LoadAssetAsync(T reference, std::function<void(const U*)> onComplete,
                                        ProgressCallback onProgress) {
    const engine::LoadHandle handle = reference.template LoadAssetAsync<U>();
    co_await Follow(handle, onProgress);
    const bool kept = AssetHandleHolder<T>::Instance().AddNewOperationHandle(reference, handle);
    Finish(handle);
    if (onComplete) onComplete(handle.template Result<U>());
    if (!kept) engine::AssetCatalogue::Release(handle);
  }

  // Every asset the keys name, merged.
  template <class U>
  static engine::Routine LoadAssetAsync(std::vector<std::string> keys,
                                        std::function<void(std::vector<const U*>)> onComplete,
                                        engine::MergeMode mode, ProgressCallback onProgress) {
    const engine::LoadHandle handle = engine::AssetCatalogue::LoadAssetsAsync(keys, mode);
    co_await Follow(handle, onProgress);
    const bool kept =
        AssetListHandleHolder<std::vector<std::string>>::Instance().AddNewOperationHandle(keys,
                                                                                          handle);
    Finish(handle);
    if (onComplete) onComplete(handle.template Results<U>());
    if (!kept) engine::AssetCatalogue::Release(handle);
  }

  template <class U>
  static engine::Routine LoadAssetsFromLocationsAsync(
      std::vector<engine::AssetLocation> locations,
      std::function<void(std::vector<const U*>)> onComplete, ProgressCallback onProgress) {
    const engine::LoadHandle handle = engine::AssetCatalogue::LoadAssetsAsync(locations);
    co_await Follow(handle, onProgress);
    const bool kept =
        AssetListHandleHolder<std::vector<engine::AssetLocation>>::Instance().AddNewOperationHandle(
            locations, handle);
    Finish(handle);
    if (onComplete) onComplete(handle.template Results<U>());
    if (!kept) engine::AssetCatalogue::Release(handle);
  }

  // The locations the keys name, of `type` only when it is not empty.
  static engine::Routine LoadResourceLocationsAsync(
      std::vector<std::string> keys,
      std::function<void(const std::vector<engine::AssetLocation>&)> onComplete,
      engine::MergeMode mode, std::string type, ProgressCallback onProgress);

  // The locations of one reference, of `type` only when it is not empty.
  template <class T>
  static engine::Routine LoadResourceLocationsAsync(
      T reference, std::function<void(const std::vector<engine::AssetLocation>&)> onComplete,
      std::string type, ProgressCallback onProgress) {
    const engine::LoadHandle handle = engine::AssetCatalogue::LoadResourceLocationsAsync(
        {reference.AssetGuid()}, engine::MergeMode::UseFirst, type);
    co_await Follow(handle, onProgress);
    const bool kept = AssetHandleHolder<T>::Instance().AddNewOperationHandle(reference, handle);
    Finish(handle);
    if (onComplete) onComplete(handle.Locations());
    if (!kept) engine::AssetCatalogue::Release(handle);
  }

  template <class T>
  static void ReleaseLoadedTargetAsset(const T& asset) {
    if (AssetHandleHolder<T>::HasInstance())
      AssetHandleHolder<T>::Instance().ReleaseTargetAsset(asset);
  }
  template <class T>
  static void ReleaseLoadedTargetAssets(const T& asset) {
    if (AssetListHandleHolder<T>::HasInstance())
      AssetListHandleHolder<T>::Instance().ReleaseTargetAsset(asset);
  }
  // Single assets first, then lists, each in the order their holders were first used; the
  // engine's sweep of unreferenced assets follows one frame later.
  static void ReleaseAllLoadedAssets();

  // The asset loads still running.
  [[nodiscard]] static const std::vector<engine::LoadHandle>& CurrentOperations() noexcept;

  // Lists a holder the first time its type is used.
  static void AddSingleAssetHolder(IReleasableHandleHolderBase& holder);
  static void AddListHolder(IReleasableHandleHolderBase& holder);

 private:
  // Reports progress each frame until the handle is done (or released meanwhile).
  static engine::Task<> Follow(engine::LoadHandle handle, ProgressCallback onProgress);
  static void Finish(const engine::LoadHandle& handle);
};

template <class T>
AssetHandleHolder<T>& AssetHandleHolder<T>::Instance() {
  engine::Context& context = engine::Context::Current();
  if (AssetHandleHolder* held = context.Find<AssetHandleHolder>()) return *held;
  AssetHandleHolder& holder = context.Get<AssetHandleHolder>();
  ContentAssetManager::AddSingleAssetHolder(holder);
  return holder;
}

template <class T>
AssetListHandleHolder<T>& AssetListHandleHolder<T>::Instance() {
  engine::Context& context = engine::Context::Current();
  if (AssetListHandleHolder* held = context.Find<AssetListHandleHolder>()) return *held;
  AssetListHandleHolder& holder = context.Get<AssetListHandleHolder>();
  ContentAssetManager::AddListHolder(holder);
  return holder;
}

}  // namespace vorn
