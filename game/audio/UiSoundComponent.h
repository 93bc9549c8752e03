#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/audio/Sound.h"

namespace vorn {

// Plays its sound on the shared interface source when its UI element is clicked.
class UiSoundComponent final : public engine::Component, public engine::IPointerClickHandler {
 public:
  explicit UiSoundComponent(SoundPtr clickSound = nullptr) : sound(std::move(clickSound)) {}

  void OnPointerClick(const engine::PointerEventData& data) override;

 private:
  SoundPtr sound;
};

// Adds a UiSoundComponent with the sound system's interface record of `type`.
UiSoundComponent& AddUiSound(engine::GameObject& object, SoundType type);

}  // namespace vorn
