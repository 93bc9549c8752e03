#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/CatalogueTypes.h"

namespace engine {

struct LoadOperation;

// One running or finished catalogue operation: an asset or location load, a scene load or
// unload, or a sweep of unused assets. Copies share the operation. A default handle, a handle
// given to AssetCatalogue::Release and every handle of another engine context are invalid:
// they read as not done, status None, progress 0 and no results.
class LoadHandle {
 public:
  LoadHandle() = default;

  [[nodiscard]] bool IsValid() const noexcept;
  [[nodiscard]] bool IsDone() const noexcept;
  [[nodiscard]] LoadStatus Status() const noexcept;
  // From 0 to 1; 1 once done.
  [[nodiscard]] float Progress() const noexcept;
  // Why the operation failed; empty otherwise.
  [[nodiscard]] const std::string& OperationException() const noexcept;

  // The loaded assets of a succeeded asset load, in result order; empty otherwise. They stay
  // loaded while this handle holds them (until it is released).
  [[nodiscard]] const std::vector<std::shared_ptr<const Asset>>& Assets() const noexcept;
  // The first asset as T (Asset, std::string or nlohmann::json); null when there is none or it
  // is not a T.
  template <class T = Asset>
  [[nodiscard]] const T* Result() const noexcept {
    const auto& assets = Assets();
    return assets.empty() ? nullptr : assets.front()->As<T>();
  }
  // Every asset that is a T, in result order.
  template <class T = Asset>
  [[nodiscard]] std::vector<const T*> Results() const {
    std::vector<const T*> out;
    for (const auto& asset : Assets())
      if (const T* value = asset->As<T>()) out.push_back(value);
    return out;
  }
  // The locations of a succeeded location load, or of the assets of an asset load.
  [[nodiscard]] const std::vector<AssetLocation>& Locations() const noexcept;
  // The record of a succeeded scene load or unload; empty otherwise.
  [[nodiscard]] const SceneRecord& Scene() const noexcept;

  // Unique per operation for the process; 0 for a default handle.
  [[nodiscard]] int Id() const noexcept;
  friend bool operator==(const LoadHandle& a, const LoadHandle& b) noexcept {
    return a.operation_ == b.operation_;
  }

 private:
  friend class AssetCatalogue;
  explicit LoadHandle(std::shared_ptr<LoadOperation> operation);
  [[nodiscard]] const LoadOperation* Live() const noexcept;

  std::shared_ptr<LoadOperation> operation_;
};

}  // namespace engine
