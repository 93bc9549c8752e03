#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/ui/BasePopUp.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace vorn {

class SettingsSlider;

// Three switches (vibration, sound, music) that flip the player's preferences in their
// systems, and a button that opens the privacy policy. Each opening is a new pop-up that reads
// the systems' current states.
class SettingsPopUp final : public BasePopUp {
 public:
  static constexpr float CONTENT_SCALE_SECONDS = 0.3f;
  static constexpr float SLIDER_SECONDS = 0.2f;

  // Authored.
  engine::Ref<engine::Toggle> vibrationToggle;
  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> musicToggle;
  engine::Ref<SettingsSlider> vibrationSlider;
  engine::Ref<SettingsSlider> soundSlider;
  engine::Ref<SettingsSlider> musicSlider;
  engine::Ref<engine::Button> privacyPolicyButton;
  // A setting of the game's data: a web address, or the path of the page the game ships.
  std::string privacyPolicyAddress;

 protected:
  void Initialize() override;
  engine::Routine AppearProgress() override;

 private:
  void OpenPrivacyPolicy();
};

}  // namespace vorn
