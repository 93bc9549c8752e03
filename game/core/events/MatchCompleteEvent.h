#pragma once

#include "engine/scene/Math.h"
#include "game/core/CustomEvent.h"

namespace vorn {

// A car's colour; defined with the match objects.
enum class MatchObjectType;

// One finished merge of three cars in the slot bar.
class MatchCompleteEvent final : public CustomEvent {
 public:
  [[nodiscard]] static MatchCompleteEvent Create(int comboMultiplier, engine::Vec3 position,
                                                 MatchObjectType matchObjectType) noexcept {
    return MatchCompleteEvent(matchObjectType, comboMultiplier, position);
  }

  [[nodiscard]] MatchObjectType GetMatchObjectType() const noexcept { return matchObjectType; }
  // The combo in force when the merge completed, before the merge raises it.
  [[nodiscard]] int ComboMultiplier() const noexcept { return comboMultiplier; }
  // The midpoint of the three merged cars.
  [[nodiscard]] engine::Vec3 Position() const noexcept { return position; }

 private:
  MatchCompleteEvent(MatchObjectType colour, int combo, engine::Vec3 midpoint) noexcept
      : matchObjectType(colour), comboMultiplier(combo), position(midpoint) {}

  MatchObjectType matchObjectType;
  int comboMultiplier;
  engine::Vec3 position;
};

}  // namespace vorn
