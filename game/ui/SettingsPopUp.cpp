/*
 * Binds three toggles to the vibration, sound and music systems, which own the on/off states that
 * the toggles and sliders mirror. Initialize does the wiring while the contents are scaled to
 * zero, and AppearProgress then grows them to full size. The listeners keep engine::Ref handles to
 * systems, sliders and the pop-up, and test them at each call before use.
 */
#include "game/ui/SettingsPopUp.h"

#include <functional>

#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/audio/MusicSystem.h"
#include "game/audio/SoundSystem.h"
#include "game/audio/VibrationSystem.h"
#include "game/core/Vorn.h"
#include "game/ui/SettingsSlider.h"

namespace vorn {
namespace {

constexpr const char* VIBRATION_CHANGED = "Vibraiton status changed to: {0}";
constexpr const char* SOUND_CHANGED = "Music sound status changed to: {0}";

// Starts the toggle and its slider from the system's state, then listens: a change ignores the
// toggle's value and flips the system once, the slider follows the system's new state and the
// switch clicks on or off (silent when it has just turned the sound off).
void Wire(engine::Toggle* toggle, SettingsSlider* slider, bool state, std::function<bool()> flip,
          const char* message) {
  if (toggle == nullptr) return;
  // Set without notifying and before the listener is added, so that showing the stored state does
  // not itself flip the system.
  toggle->SetIsOnWithoutNotify(state);
  if (slider != nullptr) slider->OnStatusChange(state, 0);
  toggle->OnValueChanged().AddListener(
      [slider = engine::Ref<SettingsSlider>(slider), flip = std::move(flip), message](bool) {
        const bool now = flip();
        if (SettingsSlider* s = slider.Get()) s->OnStatusChange(now, SettingsPopUp::SLIDER_SECONDS);
        if (SoundSystem* sounds = Vorn::GetSystem<SoundSystem>())
          sounds->PlayUI(nullptr, {},
                         now ? SoundType::ToggleButtonEnabled : SoundType::ToggleButtonDisabled);
        // The format arrives as a parameter, not a compile-time constant, hence fmt::runtime;
        // switching vibration off fills {0} with "False".
        engine::Log::Info(fmt::runtime(message), now ? "True" : "False");
      });
}

}  // namespace

void SettingsPopUp::Initialize() {
  BasePopUp::Initialize();
  // Zero is the starting point of the scale tween in AppearProgress.
  if (engine::RectTransform* contents = contentsRectTransform())
    contents->GetTransform().SetLocalScale(engine::Vec3(0));
  VibrationSystem* vibration = Vorn::GetSystem<VibrationSystem>();
  SoundSystem* sound = Vorn::GetSystem<SoundSystem>();
  MusicSystem* music = Vorn::GetSystem<MusicSystem>();
  // A system that is absent leaves its toggle and slider as authored, with no listener attached.
  if (vibration != nullptr)
    Wire(
        vibrationToggle.Get(), vibrationSlider.Get(), vibration->IsVibrationEnabled(),
        [v = engine::Ref<VibrationSystem>(vibration)] {
          // Once the system is gone the flip reports false, so the slider moves to its off state.
          return v ? v->ChangeVibrationStatus() : false;
        },
        VIBRATION_CHANGED);
  if (sound != nullptr)
    Wire(
        soundToggle.Get(), soundSlider.Get(), sound->IsSoundEnabled(),
        [s = engine::Ref<SoundSystem>(sound)] { return s ? s->ChangeSoundStatus() : false; },
        SOUND_CHANGED);
  if (music != nullptr)
    Wire(
        musicToggle.Get(), musicSlider.Get(), music->IsMusicEnabled(),
        [m = engine::Ref<MusicSystem>(music)] { return m ? m->ChangeMusicStatus() : false; },
        SOUND_CHANGED);
  if (engine::Button* button = privacyPolicyButton.Get())
    button->OnClick().AddListener([self = engine::Ref<SettingsPopUp>(this)] {
      if (SettingsPopUp* popUp = self.Get()) popUp->OpenPrivacyPolicy();
    });
}

engine::Routine SettingsPopUp::AppearProgress() {
  engine::RectTransform* contents = contentsRectTransform();
  if (contents == nullptr) co_return;
  // OutBack overshoots 1 before settling, which gives the spring; awaiting the tween keeps this
  // routine running until the contents are at rest.
  co_await engine::Tweens::Scale(contents->GetTransform(), 1, CONTENT_SCALE_SECONDS)
      .SetEase(engine::Ease::OutBack);
}

void SettingsPopUp::OpenPrivacyPolicy() {
  engine::UrlOpener& opener = engine::UrlOpener::Current();
  // Whatever is not recognised as a web address is taken as a file path; either way the result of
  // opening is deliberately dropped.
  if (engine::UrlOpener::IsWebAddress(privacyPolicyAddress)) {
    static_cast<void>(opener.Open(privacyPolicyAddress));
  } else {
    static_cast<void>(opener.OpenFile(privacyPolicyAddress));
  }
}

}  // namespace vorn
