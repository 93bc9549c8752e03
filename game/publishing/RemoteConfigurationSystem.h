#pragma once

#include <string_view>

#include "engine/platform/JsonReader.h"
#include "game/core/BaseSystem.h"

namespace vorn {

// The remotely tunable values, with their built-in defaults (no remote source is wired).
class RemoteConfigurationSystem final : public BaseSystem<RemoteConfigurationSystem> {
 public:
  static constexpr int RATE_US_LEVEL = 2;

  // The player level after which the rating prompt is offered.
  [[nodiscard]] int RateUsLevel() const noexcept { return rateUsLevel; }

  // `json` read into a T, or `defaultValue` when it is empty or cannot be read as a T.
  template <class T>
  [[nodiscard]] static T TryGetJson(std::string_view json, T defaultValue) {
    if (json.empty()) return defaultValue;
    engine::JsonResult<T> read = engine::JsonReader::ReadRecord<T>(json, "remote value");
    return read ? std::move(*read.value) : std::move(defaultValue);
  }

 private:
  int rateUsLevel = RATE_US_LEVEL;
};

}  // namespace vorn
