#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "engine/assets/CatalogueTypes.h"

namespace engine {

// The loaded contents of one catalogued file, shared by every handle that loaded it. Immutable.
// Types "bytes" and "text" are kept as read; every other type is JSON and parsed on load.
class Asset {
 public:
  Asset(AssetLocation location, std::string contents, std::optional<nlohmann::json> json);

  [[nodiscard]] const AssetLocation& Location() const noexcept { return location_; }
  [[nodiscard]] const std::string& Guid() const noexcept { return location_.guid; }
  [[nodiscard]] const std::string& Type() const noexcept { return location_.type; }
  [[nodiscard]] std::span<const std::byte> Bytes() const noexcept;
  [[nodiscard]] const std::string& Text() const noexcept { return contents_; }
  [[nodiscard]] bool IsJson() const noexcept { return json_.has_value(); }
  // A null JSON value for assets that are not JSON.
  [[nodiscard]] const nlohmann::json& Json() const noexcept;

  // Typed access: Asset itself, its text (std::string) or its JSON (nlohmann::json, null when
  // the asset is not JSON).
  template <class T>
  [[nodiscard]] const T* As() const noexcept {
    if constexpr (std::is_same_v<T, Asset>) {
      return this;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return &contents_;
    } else {
      static_assert(std::is_same_v<T, nlohmann::json>, "assets read as Asset, string or json");
      return json_ ? &*json_ : nullptr;
    }
  }

  // Every type but "bytes" and "text" is JSON.
  [[nodiscard]] static bool IsJsonType(const std::string& type) noexcept;

 private:
  AssetLocation location_;
  std::string contents_;
  std::optional<nlohmann::json> json_;
};

}  // namespace engine
