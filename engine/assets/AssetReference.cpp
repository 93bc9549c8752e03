/*
 * Hands out the held handle while it is valid and otherwise starts a new load by guid, so a
 * reference can be loaded again after release.
 */
#include "engine/assets/AssetReference.h"

#include "engine/assets/AssetCatalogue.h"

namespace engine {

bool AssetReference::RuntimeKeyIsValid() const {
  return !guid_.empty() && AssetCatalogue::ContainsGuid(guid_);
}

LoadHandle AssetReference::Load(bool requireJson) {
  if (!handle_.IsValid()) handle_ = AssetCatalogue::LoadByGuid(guid_, requireJson);
  return handle_;
}

void AssetReference::ReleaseAsset() {
  AssetCatalogue::Release(handle_);
  handle_ = LoadHandle();
}

}  // namespace engine
