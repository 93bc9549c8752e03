#include "engine/assets/AssetReference.h"

#include "engine/assets/AssetCatalogue.h"

namespace engine {

bool AssetReference::RuntimeKeyIsValid() const {
  return !guid.empty() && AssetCatalogue::ContainsGuid(guid);
}

LoadHandle AssetReference::Load(bool requireJson) {
  if (!handle.IsValid()) handle = AssetCatalogue::LoadByGuid(guid, requireJson);
  return handle;
}

void AssetReference::ReleaseAsset() {
  AssetCatalogue::Release(handle);
  handle = LoadHandle();
}

}  // namespace engine
