/*
 * Runs catalogue loads as coroutines and keeps the handle holders and running loads in the current
 * engine context. A load is listed and awaited by Follow, recorded in its holder, unlisted by
 * Finish, and then reported to its callback. Releasing everything empties the holders and leaves
 * the engine's sweep to a later frame.
 */
#include "game/content/ContentAssetManager.h"

#include <algorithm>

#include "engine/context/Context.h"
#include "engine/routine/Routines.h"
#include "game/content/ContentSystem.h"
#include "game/core/AppSystem.h"
#include "game/core/Vorn.h"

namespace vorn {
namespace {

struct State {
  std::vector<IReleasableHandleHolderBase*> singleAssetHolders;
  std::vector<IReleasableHandleHolderBase*> listHolders;
  std::vector<engine::LoadHandle> currentOperations;
};

State& S() { return engine::Context::Current().Get<State>(); }

engine::Routine SweepNextFrame() {
  co_await engine::NextFrame();
  if (AppSystem* app = Vorn::GetSystem<AppSystem>()) app->UnloadUnusedAssets();
}

}  // namespace

// Parameters are taken by value so that the coroutine owns its copies across frames. An already
// finished handle is listed too, so every Follow needs a matching Finish.
engine::Task<> ContentAssetManager::Follow(engine::LoadHandle handle, ProgressCallback onProgress) {
  S().currentOperations.push_back(handle);
  while (handle.IsValid() && !handle.IsDone()) {
    if (onProgress) onProgress(handle.Progress());
    co_await engine::NextFrame();
  }
}

void ContentAssetManager::Finish(const engine::LoadHandle& handle) {
  std::erase(S().currentOperations, handle);
}

engine::Routine ContentAssetManager::LoadResourceLocationsAsync(
    std::vector<std::string> keys,
    std::function<void(const std::vector<engine::AssetLocation>&)> onComplete,
    engine::MergeMode mode, std::string type, ProgressCallback onProgress) {
  const engine::LoadHandle handle =
      engine::AssetCatalogue::LoadResourceLocationsAsync(keys, mode, type);
  co_await Follow(handle, onProgress);
  // Recorded before the callback runs, so the callback can already release the load by its keys.
  const bool kept =
      AssetListHandleHolder<std::vector<std::string>>::Instance().AddNewOperationHandle(keys,
                                                                                        handle);
  Finish(handle);
  if (onComplete) onComplete(handle.Locations());
  // Comes after the callback because the locations are read from this handle, which no holder
  // keeps when the keys were held already.
  if (!kept) engine::AssetCatalogue::Release(handle);
}

void ContentAssetManager::ReleaseAllLoadedAssets() {
  for (IReleasableHandleHolderBase* holder : S().singleAssetHolders) holder->ReleaseAll();
  for (IReleasableHandleHolderBase* holder : S().listHolders) holder->ReleaseAll();
  if (ContentSystem* content = Vorn::GetSystem<ContentSystem>())
    static_cast<void>(engine::StartRoutine(*content, SweepNextFrame()));
}

const std::vector<engine::LoadHandle>& ContentAssetManager::CurrentOperations() noexcept {
  return S().currentOperations;
}

void ContentAssetManager::AddSingleAssetHolder(IReleasableHandleHolderBase& holder) {
  // Stores a bare pointer with no duplicate check; Instance registers a holder only when it first
  // creates it.
  S().singleAssetHolders.push_back(&holder);
}

void ContentAssetManager::AddListHolder(IReleasableHandleHolderBase& holder) {
  S().listHolders.push_back(&holder);
}

}  // namespace vorn
