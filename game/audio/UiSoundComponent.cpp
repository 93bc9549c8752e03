/*
 * Ties a UI element's click to a record fixed when the component is added, while the sound switch
 * is consulted at each click, inside PlayUI.
 */
#include "game/audio/UiSoundComponent.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundSystem.h"

namespace vorn {

void UiSoundComponent::OnPointerClick(const engine::PointerEventData& /*data*/) {
  if (sound == nullptr) {
    engine::Log::Warning("Sound has not been assigned to the " + GetGameObject().Name());
    return;
  }
  if (SoundSystem* soundSystem = Vorn::GetSystem<SoundSystem>()) soundSystem->PlayUI(sound.get());
}

UiSoundComponent& AddUiSound(engine::GameObject& object, SoundType type) {
  SoundSystem* soundSystem = Vorn::GetSystem<SoundSystem>();
  // Without a sound system the component is still added, holding null, so clicks log the warning.
  return object.AddComponent<UiSoundComponent>(
      soundSystem != nullptr ? soundSystem->FindUISound({}, type) : nullptr);
}

}  // namespace vorn
