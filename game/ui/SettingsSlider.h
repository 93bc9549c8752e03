#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace vorn {

// The on/off switch drawn for a settings toggle: the knob slides to its end and both pictures
// take the colours of the new state at once.
class SettingsSlider final : public engine::Component {
 public:
  static constexpr float ACTIVE_X = -40;
  static constexpr float INACTIVE_X = -110;

  // Authored.
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> mark;
  engine::Ref<engine::RectTransform> markTransform;
  engine::Color activeBackgroundColor;
  engine::Color activeMarkColor;
  engine::Color inactivateBackgroundColor;
  engine::Color inactivateMarkColor;

  // Stops the knob's running slide first; a duration of 0 puts the knob there at once.
  void OnStatusChange(bool isActive, float duration);

 private:
  engine::Tween tween;
};

}  // namespace vorn
