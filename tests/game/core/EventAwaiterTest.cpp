/*
 * Checks two ways for a routine to wait for an event: one returns the event from the awaited call,
 * the other keeps it until it is fetched. Routines run on the shared runner, events are sent
 * between frames, and the next frame resumes the waiting routine. The number of registered
 * handlers shows when each awaiter starts and stops listening.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/loop/FrameLoop.h"
#include "engine/routine/Cancellation.h"
#include "engine/routine/SharedRoutines.h"
#include "game/core/EnumerableEventAwaiter.h"
#include "game/core/EventAwaiter.h"
#include "game/core/EventManager.h"
#include "support/GameTest.h"

namespace coretest {
namespace {

using vorn::EventManager;

struct NumberEvent : vorn::CustomEvent {
  explicit NumberEvent(int value) : number(value) {}
  int number;
};

std::size_t Listeners() { return EventManager::EventHandlers<NumberEvent>::Instance().Count(); }

void Send(int number) { EventManager::Send(NumberEvent(number)); }

// Where a waiting routine leaves what its wait ended with.
struct Outcome {
  bool done = false;
  std::optional<NumberEvent> event;
};

// The awaiter and the outcome are held by reference across the wait, so both must outlive the
// routine. The token is copied into it.
engine::Routine AwaitNext(vorn::EventAwaiter<NumberEvent>& awaiter, engine::CancellationToken token,
                          Outcome& outcome) {
  outcome.event = co_await awaiter.AwaitPhase(token);
  outcome.done = true;
}

engine::Routine AwaitEnumerable(vorn::EnumerableEventAwaiter<NumberEvent>& awaiter,
                                Outcome& outcome) {
  co_await awaiter.AwaitPhase();
  // The wait itself returns nothing here, so the event has to be fetched afterwards.
  outcome.event = awaiter.RetrieveData();
  outcome.done = true;
}

class EventAwaiterTest : public GameTest {
 protected:
  static void Frame() { engine::FrameLoop::RunFrames(1); }
};

TEST_F(EventAwaiterTest, CompletesWithTheLastEventOfTheFrameAndStopsListening) {
  Send(1);  // before the awaiter: not seen
  vorn::EventAwaiter<NumberEvent> awaiter;
  Outcome outcome;
  engine::SharedRoutines::Start(AwaitNext(awaiter, {}, outcome));
  Frame();
  EXPECT_FALSE(outcome.done);

  Send(2);
  // Two events before the same frame resume the routine once, and the later one, 3, replaces 2.
  Send(3);
  Frame();
  ASSERT_TRUE(outcome.done);
  ASSERT_TRUE(outcome.event.has_value());
  EXPECT_EQ(outcome.event->number, 3);
  EXPECT_EQ(Listeners(), 0u);
}

TEST_F(EventAwaiterTest, CancelledWaitCompletesWithNoEventAndListensUntilDestroyed) {
  engine::CancellationSource cancel;
  Outcome outcome;
  {
    // Lives in an inner scope so that its destruction can be observed. Cancelling ends the wait
    // with an empty optional but leaves the one handler registered, and only the destructor brings
    // the count to 0.
    vorn::EventAwaiter<NumberEvent> awaiter;
    engine::SharedRoutines::Start(AwaitNext(awaiter, cancel.Token(), outcome));
    Frame();
    cancel.Cancel();
    Frame();
    EXPECT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.event.has_value());
    EXPECT_EQ(Listeners(), 1u);
  }
  EXPECT_EQ(Listeners(), 0u);
}

TEST_F(EventAwaiterTest, EnumerableAwaiterWaitsForAnEventThenHandsItOver) {
  vorn::EnumerableEventAwaiter<NumberEvent> awaiter;
  // Fetching without having waited gives an empty optional and registers no handler.
  EXPECT_FALSE(awaiter.RetrieveData().has_value());
  EXPECT_EQ(Listeners(), 0u);

  vorn::EnumerableEventAwaiter<NumberEvent> waiting;
  Outcome outcome;
  engine::SharedRoutines::Start(AwaitEnumerable(waiting, outcome));
  Frame();
  EXPECT_FALSE(outcome.done);
  Send(4);
  Send(5);
  Frame();
  ASSERT_TRUE(outcome.done);
  ASSERT_TRUE(outcome.event.has_value());
  EXPECT_EQ(outcome.event->number, 5);
  EXPECT_EQ(Listeners(), 0u);
}

}  // namespace
}  // namespace coretest
