#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vorn {

class ComboMultiplierChangeEvent;
class ComboSystem;

// HUD widget of the combo: "x" and the multiplier, and a bar that empties when a combo window
// starts and fills up again as it runs out (full while none runs).
class ComboPanel final : public engine::Component {
 public:
  static constexpr const char* MULTIPLIER_FORMAT = "x{}";

  ComboPanel(engine::Ref<engine::Text> multiplier, engine::Ref<engine::Image> bar)
      : multiplierText(multiplier), fillImage(bar) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ComboSystem& GetComboSystem();
  void OnComboDurationChange(float percentage);
  void OnComboMultiplierChange(const ComboMultiplierChangeEvent& event);

  engine::Ref<engine::Text> multiplierText;
  engine::Ref<engine::Image> fillImage;
  engine::Ref<ComboSystem> _comboSystem;
  int durationListener = 0;
};

}  // namespace vorn
