#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/rules/WinRating.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vorn {

// The won window's rating and reward: as many stars lit as the win earned, the others dim, and
// the gold it paid. Refreshed each time the window shows.
class WinRewardPanel final : public engine::Component {
 public:
  // Authored.
  std::array<engine::Ref<engine::Image>, rules::WinReward::MAX_STARS> stars;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::GameObject> goldRow;  // the gold's icon and text, hidden without a reward
  engine::Color litColor{1, 1, 1, 1};
  engine::Color dimColor{1, 1, 1, 0.3f};
  // The reward of the level just won, none when there is none to show.
  std::function<std::optional<rules::WinReward>()> reward;

  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
};

}  // namespace vorn
