#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/CatalogueTypes.h"
#include "engine/assets/LoadHandle.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// The asset catalogue: keys, labels and identifiers (guids) of the files under the data folder
// and of the scenes of the build list, read from a catalogue file (see CatalogueFile). Every
// operation returns a handle at once and finishes on a later frame, when the frame loop's
// Input phase advances it; nothing is read during the call. Failures make the handle Failed with
// an error text that is also logged; nothing throws.
//
// Loaded files are shared per guid: loads of the same asset give the same data, a load handle
// counts one reference to each asset it holds (from the frame the asset is read), Release drops
// them, and UnloadUnusedAssets frees the data no handle references any more. Main thread only.
class AssetCatalogue {
 public:
  static constexpr const char* DEFAULT_FILE = "catalogue.json";
  // Larger files are refused before they are read.
  static constexpr std::size_t MAX_ASSET_BYTES = 8u << 20;
  // An asset load reads files until it has read this much in one frame (at least one file).
  static constexpr std::size_t READ_BUDGET_BYTES = 4u << 20;

  // Replaces the catalogue with the one in `file` (relative paths are inside `dataRoot`).
  // Running operations and loaded data are kept. False, with the reason logged, when the file
  // cannot be used; the catalogue is then empty.
  static bool Open(const std::filesystem::path& dataRoot,
                   const std::filesystem::path& file = DEFAULT_FILE);
  [[nodiscard]] static bool IsOpen() noexcept;

  // Lookups in the catalogue itself; nothing is loaded.
  [[nodiscard]] static bool Contains(std::string_view key);
  [[nodiscard]] static bool ContainsGuid(std::string_view guid);
  [[nodiscard]] static bool ContainsScene(std::string_view sceneKey);
  // The locations a key (a primary key, a label or a guid) names, in catalogue order.
  [[nodiscard]] static std::vector<AssetLocation> LocationsOf(std::string_view key);

  // The first asset `key` names. Progress 0, 0.5 once the key is resolved, 1 once read.
  static LoadHandle LoadAssetAsync(std::string key);
  // Every asset the keys name, merged; fails when they name none or a file cannot be read.
  static LoadHandle LoadAssetsAsync(std::vector<std::string> keys, MergeMode mode);
  // The assets at the given locations, matched to the catalogue by guid.
  static LoadHandle LoadAssetsAsync(const std::vector<AssetLocation>& locations);
  // The locations the keys name, merged, of `type` only when it is not empty. Succeeds, possibly
  // with no locations, on the next frame.
  static LoadHandle LoadResourceLocationsAsync(std::vector<std::string> keys, MergeMode mode,
                                               std::string type = {});

  // Loads the scene a scene key names. Additive adds it to the loaded scenes; Single first
  // unloads every other loaded scene and makes the new one active. The handle's Scene() is the
  // record; an unknown key or a scene missing from the build list fails naming the key.
  static LoadHandle LoadSceneAsync(std::string sceneKey,
                                   LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads the scene of a record from a scene load; fails when it is no longer loaded.
  static LoadHandle UnloadSceneAsync(const SceneRecord& record);

  // Frees, on the next frame, the loaded data that no handle references.
  static LoadHandle UnloadUnusedAssets();

  // Drops the handle's references and makes every copy of it invalid; a running load stops
  // (a scene load already handed to the scene manager still completes there). Releasing an
  // invalid handle, or releasing twice, does nothing.
  static void Release(const LoadHandle& handle);

  // Bookkeeping, for tests and tools.
  [[nodiscard]] static int ReferenceCount(std::string_view guid);
  [[nodiscard]] static bool IsLoaded(std::string_view guid);
  [[nodiscard]] static std::size_t LoadedAssetCount() noexcept;
  [[nodiscard]] static std::size_t RunningOperationCount() noexcept;

  // Called by the frame loop once per frame.
  static void AdvanceOperations();

 private:
  friend class LoadHandle;
  friend class AssetReference;
  [[nodiscard]] static unsigned Epoch() noexcept;
  static LoadHandle LoadByGuid(std::string guid, bool requireJson);
};

}  // namespace engine
