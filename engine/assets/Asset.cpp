/*
 * Gives views of one loaded file's contents, as raw bytes or as parsed JSON, without copying them.
 */
#include "engine/assets/Asset.h"

namespace engine {

Asset::Asset(AssetLocation location, std::string contents, std::optional<nlohmann::json> json)
    : location_(std::move(location)), contents_(std::move(contents)), json_(std::move(json)) {}

std::span<const std::byte> Asset::Bytes() const noexcept {
  return std::as_bytes(std::span<const char>(contents_.data(), contents_.size()));
}

const nlohmann::json& Asset::Json() const noexcept {
  // One shared null value, so the reference returned for an asset without JSON stays valid.
  static const nlohmann::json NONE;
  return json_ ? *json_ : NONE;
}

bool Asset::IsJsonType(const std::string& type) noexcept {
  return type != "bytes" && type != "text";
}

}  // namespace engine
