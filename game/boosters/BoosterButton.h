#pragma once

#include <optional>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/boosters/BoosterSystem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vorn {

// A booster's button on the HUD: its face in colour while the booster can be used and paid
// for, grey otherwise; its price under it ("FREE" for the first use). Refreshed every frame.
class BoosterButton final : public engine::Component {
 public:
  static constexpr const char* FREE_TEXT = "FREE";

  explicit BoosterButton(Booster which) noexcept : booster(which) {}

  // Authored.
  engine::Ref<engine::Image> face;
  engine::Ref<engine::Text> priceText;
  engine::Color color{1, 1, 1, 1};
  engine::Color greyColor{0.5f, 0.5f, 0.5f, 1};

  [[nodiscard]] Booster Which() const noexcept { return booster; }
  // Whether a press would use the booster now.
  [[nodiscard]] bool IsUsable() const;
  void Press();

 protected:
  void OnUpdate() override;

 private:
  Booster booster;
  std::optional<bool> shownUsable;
  int shownPrice = -1;
};

}  // namespace vorn
