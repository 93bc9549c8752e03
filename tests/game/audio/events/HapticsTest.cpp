/*
 * Checks when the vibration system plays a haptic and which preset it picks. A headless service
 * takes the device's place and records the presets, which game events or direct calls provoke and
 * the tests then compare. Each test calls Start first, because that sets the device's support and
 * creates the system. Vibration begins switched off, so the tests of events and throttling toggle
 * it on and clear the bump that this plays.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/HeadlessHaptics.h"
#include "engine/platform/ScopedService.h"
#include "game/audio/HapticManager.h"
#include "game/audio/VibrationSystem.h"
#include "game/core/MovementState.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/MatchCompleteEvent.h"
#include "game/core/events/MatchObjectEvents.h"
#include "game/core/events/VehicleEvents.h"
#include "game/flow/GameStates.h"
#include "game/rules/MatchObjectType.h"
#include "tests/game/audio/AudioFixture.h"

namespace audiotest {
namespace {

using engine::HapticPreset;
using vorn::VibrationSystem;

class HapticsTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    engine::GameObject::Create("Haptics").AddComponent<vorn::HapticManager>();
  }
  // The device's support is read when the system starts.
  void Start(bool supported = true) {
    haptics.SetSupported(supported);
    vibration = &MakeSystem<VibrationSystem>([](VibrationSystem&) {});
  }
  [[nodiscard]] const std::vector<HapticPreset>& Played() const { return haptics.Played(); }

  // Declared before the scoped service that refers to it: members are destroyed in reverse order,
  // so this object outlives its registration.
  engine::HeadlessHaptics haptics;
  engine::ScopedService<engine::HapticsService> use{haptics};
  // Null until Start has run, so a test must not use it earlier.
  VibrationSystem* vibration = nullptr;
};

TEST_F(HapticsTest, ANewPlayerHasVibrationOffAndSwitchingOnConfirmsWithOneBump) {
  Start();
  EXPECT_FALSE(vibration->IsVibrationEnabled());
  EXPECT_EQ(
      std::get<bool>(coretest::FakeSaveSystem::data[VibrationSystem::IS_VIBRATION_ENABLED_KEY]),
      false);
  // With vibration on this event plays Selection, so an empty record shows that the switch is
  // respected.
  vorn::MatchObjectPassiveSelectEvent::Create();
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(vibration->ChangeVibrationStatus());
  EXPECT_EQ(Played(), std::vector<HapticPreset>{HapticPreset::MediumImpact});
  // Switching off gives no bump: the count stays at the one from switching on.
  EXPECT_FALSE(vibration->ChangeVibrationStatus());
  EXPECT_EQ(Played().size(), 1u);
}

TEST_F(HapticsTest, GameEventsMapToPresets) {
  Start();
  vibration->ChangeVibrationStatus();
  haptics.Clear();
  struct Case {
    const char* event;
    void (*send)();
    std::vector<HapticPreset> expected;
  };
  // An empty list means the event must stay silent, as for winning a level or moving along the
  // spline.
  const std::vector<Case> cases{
      {"won",
       [] {
         vorn::GameWonState state;
         vorn::EventManager::Send(vorn::GameWonEvent::Create(state));
       },
       {}},
      {"failed",
       [] {
         vorn::GameFailedState state;
         vorn::EventManager::Send(vorn::GameFailedEvent::Create(state));
       },
       {HapticPreset::Failure}},
      {"select",
       [] { vorn::EventManager::Send(vorn::MatchObjectSelectEvent::Create({})); },
       {HapticPreset::LightImpact}},
      {"passive select",
       [] { vorn::MatchObjectPassiveSelectEvent::Create(); },
       {HapticPreset::Selection}},
      {"merge",
       [] {
         vorn::EventManager::Send(
             vorn::MatchCompleteEvent::Create(1, {0, 0, 0}, vorn::MatchObjectType::Red));
       },
       {HapticPreset::Success}},
      {"drive out",
       [] { vorn::VehicleMovementStateChangeEvent::Create(vorn::MovementState::Straight); },
       {HapticPreset::Selection}},
      {"bump",
       [] { vorn::VehicleMovementStateChangeEvent::Create(vorn::MovementState::Idle); },
       {HapticPreset::MediumImpact}},
      {"on spline",
       [] { vorn::VehicleMovementStateChangeEvent::Create(vorn::MovementState::OnSpline); },
       {}},
  };
  for (const Case& c : cases) {
    // No frame is stepped between the cases, yet each expected preset plays: game events are not
    // held back by the interval of the throttled trigger.
    haptics.Clear();
    c.send();
    EXPECT_EQ(Played(), c.expected) << c.event;
  }
}

TEST_F(HapticsTest, OnlyTheThrottledTriggerDropsRequestsCloserThanTheInterval) {
  Start();
  vibration->ChangeVibrationStatus();
  haptics.Clear();
  // The bump from switching on came in this same instant and must not count as the start of an
  // interval, or this request would be dropped.
  vibration->TriggerHaptic(HapticPreset::HeavyImpact);
  vibration->TriggerHaptic(HapticPreset::HeavyImpact);  // same instant: dropped
  Frames(2);                                            // 0.033 s later: dropped
  vibration->TriggerHaptic(HapticPreset::HeavyImpact);
  Frames(2);  // 0.067 s after the first
  // Plays because the interval runs from the last haptic played, not the last one asked for:
  // counted from the request dropped at 0.033 s, this one would again be only 0.033 s late and be
  // dropped too.
  vibration->TriggerHaptic(HapticPreset::Warning);
  vibration->TriggerLight();
  vibration->TriggerLight();
  EXPECT_EQ(Played(),
            (std::vector<HapticPreset>{HapticPreset::HeavyImpact, HapticPreset::Warning,
                                       HapticPreset::LightImpact, HapticPreset::LightImpact}));
}

TEST_F(HapticsTest, AnUnsupportedDevicePlaysNothing) {
  Start(false);
  // On a supported device this alone would play a bump, so the empty record covers the toggle as
  // well as the event.
  vibration->ChangeVibrationStatus();
  vorn::MatchObjectPassiveSelectEvent::Create();
  EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace audiotest
