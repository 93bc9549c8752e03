#pragma once
#include <compare>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/assets/LoadHandle.h"

namespace engine {

// A serialisable reference to one catalogued asset by its guid. It holds at most one load:
// LoadAssetAsync while that load's handle is valid returns the same handle, and ReleaseAsset
// releases it. References compare by guid.
class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string guid) : guid_(std::move(guid)) {}

  [[nodiscard]] const std::string& AssetGuid() const noexcept { return guid_; }
  // True when the guid names an asset of the open catalogue.
  [[nodiscard]] bool RuntimeKeyIsValid() const;

  // Loads the asset to be read as T (Asset, std::string or nlohmann::json); asking for JSON
  // from an asset that is not JSON fails the load.
  template <class T = Asset>
  LoadHandle LoadAssetAsync() {
    static_assert(std::is_same_v<T, Asset> || std::is_same_v<T, std::string> ||
                      std::is_same_v<T, nlohmann::json>,
                  "assets read as Asset, string or json");
    return Load(std::is_same_v<T, nlohmann::json>);
  }
  void ReleaseAsset();

  [[nodiscard]] const LoadHandle& OperationHandle() const noexcept { return handle_; }
  [[nodiscard]] bool IsValid() const noexcept { return handle_.IsValid(); }

  friend bool operator==(const AssetReference& a, const AssetReference& b) noexcept {
    return a.guid_ == b.guid_;
  }
  friend std::strong_ordering operator<=>(const AssetReference& a,
                                          const AssetReference& b) noexcept {
    return a.guid_.compare(b.guid_) <=> 0;  // the browser's library has no string <=>
  }

 private:
  LoadHandle Load(bool requireJson);

  std::string guid_;
  LoadHandle handle_;
};

}  // namespace engine

template <>
struct std::hash<engine::AssetReference> {
  std::size_t operator()(const engine::AssetReference& reference) const noexcept {
    return std::hash<std::string>()(reference.AssetGuid());
  }
};
