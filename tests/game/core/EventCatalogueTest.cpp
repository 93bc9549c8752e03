/*
 * Checks that event factories carry their arguments into the event unchanged. Some factories send
 * the event themselves, so catchers register beforehand and keep a copy of what arrives; the
 * others are tested on the record they return. The last case destroys an object that a kept record
 * refers to and expects the record to notice.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/events/AudioEvents.h"
#include "game/core/events/ComboEvents.h"
#include "game/core/events/CurrencyEvents.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/InputEvents.h"
#include "game/core/events/LevelEvents.h"
#include "game/core/events/LoadingEvents.h"
#include "game/core/events/MatchCompleteEvent.h"
#include "game/core/events/MatchObjectEvents.h"
#include "game/core/events/OnboardingEvents.h"
#include "game/core/events/PublishingEvents.h"
#include "game/core/events/RateUsEvents.h"
#include "game/core/events/SceneEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/events/TutorialEvents.h"
#include "game/core/events/VehicleEvents.h"
#include "support/GameTest.h"

namespace coretest {
namespace {

using vorn::EventManager;

// Keeps a copy of the last event of type E it received.
template <class E>
struct Catcher {
  // An optional can start empty and be refilled by copy construction, so E needs neither a default
  // constructor nor assignment.
  std::optional<E> last;
  int calls = 0;
  void On(const E& event) {
    last.emplace(event);
    ++calls;
  }
  // Registration is tied to this very object, so the destructor must undo it before the memory
  // goes. Copying is deleted because a copy would not be registered, yet would unregister on its
  // end.
  Catcher() { EventManager::Register<&Catcher::On>(*this); }
  ~Catcher() { EventManager::Unregister<&Catcher::On>(*this); }
  Catcher(const Catcher&) = delete;
  Catcher& operator=(const Catcher&) = delete;
};

class EventCatalogueTest : public GameTest {};

// The enumerations are defined by the modules that own them.
constexpr auto ON_SLOT = static_cast<vorn::MovementState>(4);
constexpr auto RED = static_cast<vorn::MatchObjectType>(5);

TEST_F(EventCatalogueTest, SelfSendingFactoriesSendOnceWithTheirFields) {
  // The catchers have to exist before the factories run, because the event is sent inside Create
  // and is not kept for late listeners.
  Catcher<vorn::VehicleMovementStateChangeEvent> movement;
  Catcher<vorn::MatchObjectPassiveSelectEvent> passive;
  Catcher<vorn::OnboardingShowClickEvent> click;
  Catcher<vorn::OnboardingShowSwipeEvent> swipe;

  vorn::VehicleMovementStateChangeEvent::Create(ON_SLOT);
  vorn::MatchObjectPassiveSelectEvent::Create();
  vorn::OnboardingShowClickEvent::Create({1, 2, 3}, true);
  vorn::OnboardingShowSwipeEvent::Create({0, 0, 0}, {0, 0, 1});

  // Fatal on purpose: without a call `last` is empty, and reading through it on the next line
  // would be undefined.
  ASSERT_EQ(movement.calls, 1);
  EXPECT_EQ(movement.last->GetMovementState(), ON_SLOT);
  EXPECT_EQ(passive.calls, 1);
  ASSERT_EQ(click.calls, 1);
  EXPECT_EQ(click.last->WorldPos(), engine::Vec3(1, 2, 3));
  EXPECT_TRUE(click.last->UseRect());
  ASSERT_EQ(swipe.calls, 1);
  EXPECT_EQ(swipe.last->WorldPosTo(), engine::Vec3(0, 0, 1));
}

TEST_F(EventCatalogueTest, RecordsKeepWhatTheirFactoryWasGiven) {
  const auto match = vorn::MatchCompleteEvent::Create(3, {1, 0, 2}, RED);
  EXPECT_EQ(match.ComboMultiplier(), 3);
  EXPECT_EQ(match.Position(), engine::Vec3(1, 0, 2));
  EXPECT_EQ(match.GetMatchObjectType(), RED);

  // Four different values, so a swapped field would show in the first or last score.
  const auto scores = vorn::ScoreNewBestEvent::Create(vorn::Scores(1, 2, 3, 4)).GetScores();
  EXPECT_EQ(scores.CurrentScore(), 1);
  EXPECT_EQ(scores.BestScore(), 4);

  bool ready = false;
  // The callback handed back is invoked right here with true, while the captured local is still
  // alive.
  vorn::IsRewardedAdReadyEvent::Create([&](bool r) {
    ready = r;
  }).OnRewardedVideoReadyCallback()(true);
  EXPECT_TRUE(ready);

  // A kept record does not dangle once the object it names is gone.
  engine::GameObject& car = engine::GameObject::Create("Car");
  const auto loaded = vorn::LevelLoadedEvent::Create(nullptr, engine::Ref<engine::Object>(&car));
  EXPECT_EQ(loaded.Reference().Get(), &car);
  // From here on `car` must not be used, and only the record's reference may be asked. It answers
  // null.
  engine::Object::DestroyImmediate(&car);
  EXPECT_EQ(loaded.Reference().Get(), nullptr);
}

}  // namespace
}  // namespace coretest
