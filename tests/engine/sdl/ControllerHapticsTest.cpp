/*
 * Checks controller rumble without hardware, by attaching a virtual joystick to SDL and recording
 * the rumble strengths SDL passes back to it. The haptics object is told of a new controller
 * through SDL events, so a test that plugs one in must pump those events before expecting support.
 * Each preset is then played and compared with the strengths the haptics class publishes for it.
 */
#include "engine/sdl/ControllerHaptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

// A game controller made by SDL itself, which records the rumbles it is asked for.
class VirtualController {
 public:
  // SDL counts subsystem starts, so this call is balanced by the quit in the destructor.
  explicit VirtualController(bool canRumble) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    // SDL hands this pointer back to OnRumble, so the object must stay at the same address for as
    // long as it is attached.
    desc.userdata = this;
    // Leaving the callback out makes SDL report a controller that cannot rumble.
    if (canRumble) desc.Rumble = &VirtualController::OnRumble;
    // SDL returns a negative index on failure, which is what Attached tests.
    index = SDL_JoystickAttachVirtualEx(&desc);
  }
  ~VirtualController() {
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  [[nodiscard]] bool Attached() const { return index >= 0; }

  std::vector<std::pair<Uint16, Uint16>> rumbles;

 private:
  static int SDLCALL OnRumble(void* self, Uint16 low, Uint16 high) {
    static_cast<VirtualController*>(self)->rumbles.emplace_back(low, high);
    return 0;
  }
  int index = -1;
};

// SDL reports a controller that came or went with an event; the haptics pick it up from there.
void PumpInto(ControllerHaptics& haptics) {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) haptics.Handle(event);
}

TEST(ControllerHapticsTest, WithoutAControllerThatRumblesHapticsAreUnsupported) {
  ControllerHaptics none;
  EXPECT_FALSE(none.IsSupported());
  none.Play(HapticPreset::HeavyImpact);  // nothing to play on, and no harm done

  VirtualController silent(false);
  ASSERT_TRUE(silent.Attached()) << SDL_GetError();
  // Created after the controller is attached, so the lack of support is due to the missing rumble
  // and not to a missing device.
  ControllerHaptics haptics;
  EXPECT_FALSE(haptics.IsSupported());
}

TEST(ControllerHapticsTest, AControllerPluggedInLaterRumblesEachPreset) {
  // Created before the controller exists, so only the events pumped below can make it supported.
  ControllerHaptics haptics;
  EXPECT_FALSE(haptics.IsSupported());
  VirtualController pad(true);
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  PumpInto(haptics);
  ASSERT_TRUE(haptics.IsSupported());

  const HapticPreset presets[] = {HapticPreset::Selection,   HapticPreset::Success,
                                  HapticPreset::Warning,     HapticPreset::Failure,
                                  HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                  HapticPreset::HeavyImpact};
  for (const HapticPreset preset : presets) {
    haptics.Play(preset);
    const auto rumble = ControllerHaptics::RumbleOf(preset);
    ASSERT_FALSE(pad.rumbles.empty()) << HapticPresetName(preset);
    // Only the latest entry is compared, so extra rumble calls before it do not matter.
    EXPECT_EQ(pad.rumbles.back(), std::make_pair(rumble.low, rumble.high))
        << HapticPresetName(preset);
    EXPECT_GT(rumble.milliseconds, 0u);
  }
  // Heavier impacts shake harder.
  EXPECT_LT(ControllerHaptics::RumbleOf(HapticPreset::LightImpact).low,
            ControllerHaptics::RumbleOf(HapticPreset::HeavyImpact).low);
}

}  // namespace
}  // namespace engine
