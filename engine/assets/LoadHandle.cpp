/*
 * Reads the state of a shared operation on behalf of its handles. Every getter except Id goes
 * through Live and falls back to a neutral value when that gives null, so callers need no validity
 * check before asking.
 */
#include "engine/assets/LoadHandle.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/LoadOperation.h"

namespace engine {
namespace {
// The getters return references, so their empty answers need objects that outlive the call.
const std::string NO_TEXT;
const std::vector<std::shared_ptr<const Asset>> NO_ASSETS;
const std::vector<AssetLocation> NO_LOCATIONS;
const SceneRecord NO_SCENE;
}  // namespace

LoadHandle::LoadHandle(std::shared_ptr<LoadOperation> operation)
    : operation_(std::move(operation)) {}

// Nothing is cached: the released flag sits in the shared operation, so setting it turns every
// copy of the handle invalid at once.
const LoadOperation* LoadHandle::Live() const noexcept {
  if (!operation_ || operation_->released || operation_->epoch != AssetCatalogue::Epoch())
    return nullptr;
  return operation_.get();
}

bool LoadHandle::IsValid() const noexcept { return Live() != nullptr; }

bool LoadHandle::IsDone() const noexcept {
  const LoadOperation* op = Live();
  return op != nullptr && op->done;
}

LoadStatus LoadHandle::Status() const noexcept {
  const LoadOperation* op = Live();
  return op ? op->status : LoadStatus::None;
}

float LoadHandle::Progress() const noexcept {
  const LoadOperation* op = Live();
  return op ? op->progress : 0.0f;
}

const std::string& LoadHandle::OperationException() const noexcept {
  const LoadOperation* op = Live();
  return op ? op->error : NO_TEXT;
}

// Assets already read by an operation that is still running or has failed stay hidden.
const std::vector<std::shared_ptr<const Asset>>& LoadHandle::Assets() const noexcept {
  const LoadOperation* op = Live();
  return op && op->status == LoadStatus::Succeeded ? op->assets : NO_ASSETS;
}

const std::vector<AssetLocation>& LoadHandle::Locations() const noexcept {
  const LoadOperation* op = Live();
  return op && op->status == LoadStatus::Succeeded ? op->locations : NO_LOCATIONS;
}

const SceneRecord& LoadHandle::Scene() const noexcept {
  const LoadOperation* op = Live();
  return op && op->status == LoadStatus::Succeeded ? op->scene : NO_SCENE;
}

// Skips Live, so a released handle still tells its id.
int LoadHandle::Id() const noexcept { return operation_ ? operation_->id : 0; }

}  // namespace engine
