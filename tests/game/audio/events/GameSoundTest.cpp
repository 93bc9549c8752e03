/*
 * Checks which UI sound each game event plays, by sending real events and reading the clips that
 * the sound system's audio source played. The records go into the system first, then the handler
 * component that reacts to the events is added. A table of cases runs in one loop: silence the
 * source, send the event, compare. All cases share that one source, so each has to start with
 * nothing played.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/audio/GameSoundHandler.h"
#include "game/audio/SoundSystem.h"
#include "game/core/MovementState.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/MatchCompleteEvent.h"
#include "game/core/events/VehicleEvents.h"
#include "game/flow/GameStates.h"
#include "game/rules/MatchObjectType.h"
#include "tests/game/audio/AudioFixture.h"

namespace audiotest {
namespace {

using vorn::SoundType;

TEST_F(AudioFixture, GameEventsPlayTheirSounds) {
  std::vector<vorn::SoundPtr> records;
  for (SoundType type : {SoundType::CarStart, SoundType::CarBump, SoundType::Merge,
                         SoundType::LevelWon, SoundType::LevelFailed})
    records.push_back(MakeSound(type, std::to_string(static_cast<int>(type))));
  vorn::SoundSystem& sounds =
      MakeSystem<vorn::SoundSystem>([&](vorn::SoundSystem& s) { s.uiSounds = records; });
  engine::GameObject::Create("Sounds").AddComponent<vorn::GameSoundHandler>();

  struct Case {
    const char* event;
    void (*send)();
    SoundType expected;
  };
  // The vehicle events need only Create, which also sends them; the others are built first and
  // then passed to Send.
  const std::vector<Case> cases{
      {"drive out",
       [] { vorn::VehicleMovementStateChangeEvent::Create(vorn::MovementState::Straight); },
       SoundType::CarStart},
      {"bump", [] { vorn::VehicleMovementStateChangeEvent::Create(vorn::MovementState::Idle); },
       SoundType::CarBump},
      {"merge",
       [] {
         vorn::EventManager::Send(
             vorn::MatchCompleteEvent::Create(1, {0, 0, 0}, vorn::MatchObjectType::Red));
       },
       SoundType::Merge},
      {"won",
       [] {
         vorn::GameWonState state;
         vorn::EventManager::Send(vorn::GameWonEvent::Create(state));
       },
       SoundType::LevelWon},
      {"failed",
       [] {
         vorn::GameFailedState state;
         vorn::EventManager::Send(vorn::GameFailedEvent::Create(state));
       },
       SoundType::LevelFailed},
      {"on slot",
       [] { vorn::VehicleMovementStateChangeEvent::Create(vorn::MovementState::OnSlot); },
       SoundType::None},
  };
  for (const Case& c : cases) {
    // Without this the clip of the case before would still be listed, and the count of one and the
    // empty check for "on slot" would both fail.
    sounds.AudioSource()->Stop();
    c.send();
    const auto& played = sounds.AudioSource()->OneShots();
    if (c.expected == SoundType::None) {
      EXPECT_TRUE(played.empty()) << c.event;
      continue;
    }
    // Leaves the test on a wrong count, so the index below is not used on an empty list.
    ASSERT_EQ(played.size(), 1u) << c.event;
    EXPECT_EQ(played[0].clip, sounds.FindUISound({}, c.expected)->Clip()) << c.event;
  }
}

}  // namespace
}  // namespace audiotest
