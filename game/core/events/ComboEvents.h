#pragma once

#include "engine/scene/Ref.h"
#include "game/core/CustomEvent.h"

namespace engine {
class RectTransform;
}

namespace vorn {

// The combo multiplier was assigned (also when it did not change).
class ComboMultiplierChangeEvent final : public CustomEvent {
 public:
  [[nodiscard]] static ComboMultiplierChangeEvent Create(int comboMultiplier) noexcept {
    return ComboMultiplierChangeEvent(comboMultiplier);
  }

  [[nodiscard]] int ComboMultiplier() const noexcept { return comboMultiplier; }

 private:
  explicit ComboMultiplierChangeEvent(int multiplier) noexcept : comboMultiplier(multiplier) {}

  int comboMultiplier;
};

// Asks the star panel to fly one star from a UI rect.
class GiveExtraTimeStarsEvent final : public CustomEvent {
 public:
  [[nodiscard]] static GiveExtraTimeStarsEvent Create(
      engine::Ref<engine::RectTransform> from) noexcept {
    return GiveExtraTimeStarsEvent(from);
  }

  [[nodiscard]] engine::RectTransform* From() const noexcept { return from.Get(); }

 private:
  explicit GiveExtraTimeStarsEvent(engine::Ref<engine::RectTransform> source) noexcept
      : from(source) {}

  engine::Ref<engine::RectTransform> from;
};

}  // namespace vorn
