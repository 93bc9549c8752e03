#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/CatalogueTypes.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// The state behind a LoadHandle; owned by the handles and, while it runs, by the catalogue.
// Internal to engine/assets.
struct LoadOperation {
  enum class Kind { Assets, Locations, SceneLoad, SceneUnload, Sweep };

  int id = 0;
  unsigned epoch =
      0;  // the catalogue's epoch at creation: another context's handles read as invalid
  Kind kind = Kind::Assets;
  bool released = false;
  bool done = false;
  LoadStatus status = LoadStatus::None;
  float progress = 0;
  std::string error;

  // What to load: keys to resolve (or locations given directly), how to merge them.
  std::vector<std::string> keys;
  MergeMode mode = MergeMode::UseFirst;
  std::string typeFilter;  // location loads: only this type, when not empty
  bool firstOnly = false;  // single-asset loads keep the first location only
  bool requireJson = false;
  bool byGuid = false;           // keys are guids (catalogue references), not keys or labels
  std::uint64_t startFrame = 0;  // operations advance from the frame after the one they started in
  bool resolved = false;
  std::vector<AssetLocation> locations;
  std::size_t nextLocation = 0;

  // Results; the catalogue counts a reference for each asset held here (from the frame it is
  // read until the operation fails or is released).
  std::vector<std::shared_ptr<const Asset>> assets;
  SceneRecord scene;
  LoadSceneMode sceneMode = LoadSceneMode::Single;
  AsyncOperationPtr sceneOperation;
};

}  // namespace engine
