/*
 * Drives the event bus with small receivers that append one letter per call to a shared string, so
 * that a dispatch reads as a word such as "CBA" and order, skips and repeats show in one
 * comparison. The table test sends twice per case: the first send shows what a change made during
 * a dispatch does at once, the second what it leaves behind. The later tests cover handler
 * equality, choice of handlers by static type, exceptions, the payload, and connections that end
 * with their component. Handlers are registered with a static bus rather than with the fixture, so
 * a case must start from a restarted game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/CustomEvent.h"
#include "game/core/EventExtensions.h"
#include "game/core/EventManager.h"
#include "support/GameTest.h"

namespace coretest {
namespace {

using vorn::EventManager;

struct PingEvent : vorn::CustomEvent {
  explicit PingEvent(int payload = 0) : value(payload) {}
  int value;
};
// Derives from PingEvent so that a send can tell the static type from the base it could also bind
// to.
struct LoudPingEvent : PingEvent {};
struct OtherEvent : vorn::CustomEvent {
  OtherEvent() = default;
};

// Names every call into `log`; `action` runs on each call (re-entrancy cases).
struct Probe {
  // Must be an upper-case letter: OnOther adds 32 to log the lower-case one, so 'C' (67) becomes
  // 'c' (99).
  char name;
  std::string* log;
  std::function<void(Probe&)> action;

  void OnPing(const PingEvent& /*event*/) {
    log->push_back(name);
    // The letter is logged before the action runs, so a nested send adds its letters after this
    // one. An empty action has to be tested for, since calling an empty std::function throws.
    if (action) action(*this);
  }
  void OnOther(const OtherEvent& /*event*/) { log->push_back(static_cast<char>(name + 32)); }
  void Register() { EventManager::Register<&Probe::OnPing>(*this); }
  void Unregister() { EventManager::Unregister<&Probe::OnPing>(*this); }
};

std::size_t PingHandlers() { return EventManager::EventHandlers<PingEvent>::Instance().Count(); }

class EventManagerTest : public GameTest {
 public:  // the case table's lambdas arrange the probes
  std::string log;
  Probe a{'A', &log, {}};
  Probe b{'B', &log, {}};
  Probe c{'C', &log, {}};
  Probe d{'D', &log, {}};

  // Sends one ping; returns the calls it made.
  std::string Send() {
    log.clear();
    EventManager::Send(PingEvent{});
    return log;
  }
};

TEST_F(EventManagerTest, OrderingAndReentrancy) {
  struct Case {
    const char* name;
    std::function<void(EventManagerTest&)> arrange;  // registers, sets actions
    const char* first;                               // calls of the first send
    const char* second;                              // calls of the next send
  };
  const std::vector<Case> cases = {
      {"latest registered runs first",
       [](auto& t) { t.a.Register(), t.b.Register(), t.c.Register(); }, "CBA", "CBA"},
      {"registering an equal handler twice calls it once",
       [](auto& t) { t.a.Register(), t.a.Register(); }, "A", "A"},
      {"nobody registered", [](auto&) {}, "", ""},
      {"a handler removing itself leaves the others",
       [](auto& t) {
         t.a.Register(), t.b.Register(), t.c.Register();
         // The action stays set, but b is gone after the first send, so it runs once: C, B, A,
         // then C, A.
         t.b.action = [](Probe& self) { self.Unregister(); };
       },
       "CBA", "CA"},
      {"removing a handler that has not run yet skips it",
       [](auto& t) {
         t.a.Register(), t.b.Register(), t.c.Register();
         t.c.action = [&t](Probe&) { t.a.Unregister(); };
       },
       "CB", "CB"},
      {"removing a handler that already ran",
       [](auto& t) {
         t.a.Register(), t.b.Register(), t.c.Register();
         t.b.action = [&t](Probe&) { t.c.Unregister(); };
       },
       "CBA", "BA"},
      {"removing every handler from the first one",
       [](auto& t) {
         t.a.Register(), t.b.Register(), t.c.Register();
         t.c.action = [&t](Probe&) { t.a.Unregister(), t.b.Unregister(), t.c.Unregister(); };
       },
       "C", ""},
      {"a handler registered during the dispatch waits for the next send",
       [](auto& t) {
         t.a.Register(), t.b.Register();
         t.b.action = [&t](Probe&) { t.d.Register(); };
       },
       "BA", "DBA"},
      {"removed and registered again during the dispatch: skipped now, moved to the end",
       [](auto& t) {
         t.a.Register(), t.b.Register();
         // Order is B then A. B takes a out and adds it again as the newest handler, so the
         // running dispatch passes over it and logs just "B"; the next send starts with a and
         // gives "AB".
         t.b.action = [&t](Probe& self) {
           t.a.Unregister(), t.a.Register();
           self.action = nullptr;
         };
       },
       "B", "AB"},
      {"a nested send of the same type runs to completion first",
       [](auto& t) {
         t.a.Register(), t.b.Register();
         t.b.action = [](Probe& self) {
           // Cleared before the nested send, or each ping would send another without end. The
           // outer B is logged, the nested send logs B and A, and the outer one then goes on to
           // its own A: "BBAA".
           self.action = nullptr;
           EventManager::Send(PingEvent{});
         };
       },
       "BBAA", "BA"},
      {"a removal inside a nested send holds for the outer one",
       [](auto& t) {
         t.a.Register(), t.b.Register(), t.c.Register();
         t.c.action = [](Probe& self) {
           self.action = nullptr;
           EventManager::Send(PingEvent{});
         };
         // Runs twice in the first send, once nested and once in the outer dispatch, where a is
         // already gone and the removal does nothing. Hence "CCBB" without an A at either level.
         t.b.action = [&t](Probe&) { t.a.Unregister(); };
       },
       "CCBB", "CB"},
      {"a nested send of another type",
       [](auto& t) {
         t.a.Register(), t.b.Register();
         EventManager::Register<&Probe::OnOther>(t.c);
         t.b.action = [](Probe&) { EventManager::Send(OtherEvent{}); };
       },
       "BcA", "BcA"},
  };
  // The cases share one fixture, so both the registrations and the actions of the previous case
  // have to go before the next is arranged.
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Restart();
    for (Probe* p : {&a, &b, &c, &d}) p->action = nullptr;
    testCase.arrange(*this);
    EXPECT_EQ(Send(), testCase.first);
    EXPECT_EQ(Send(), testCase.second);
    // Gaps left by removals are closed once the dispatch is over.
    const std::string second = testCase.second;
    // Upper-case letters sort below 'a', so this counts the ping calls of the second send and
    // leaves out OnOther's: "BcA" means two ping handlers.
    EXPECT_EQ(PingHandlers(), static_cast<std::size_t>(std::count_if(
                                  second.begin(), second.end(), [](char h) { return h < 'a'; })));
  }
}

TEST_F(EventManagerTest, HandlersAreEqualByReceiverAndMethod) {
  a.Register();
  b.Register();
  EventManager::Register<&Probe::OnOther>(a);
  a.Unregister();  // only a's ping handler
  EXPECT_EQ(Send(), "B");
  // Needed because the fixture's Send() clears the log itself, while a direct EventManager::Send
  // appends to what is there.
  log.clear();
  EventManager::Send(OtherEvent{});
  EXPECT_EQ(log, "a");

  b.Unregister();
  b.Unregister();  // not registered any more: nothing happens
  EXPECT_EQ(Send(), "");
}

TEST_F(EventManagerTest, DispatchIsByTheStaticTypeOfTheSend) {
  a.Register();
  struct LoudProbe {
    std::string* log;
    void OnLoud(const LoudPingEvent&) const { log->push_back('L'); }
  } loud{&log};
  EventManager::Register<&LoudProbe::OnLoud>(loud);

  // The template argument is deduced as LoudPingEvent, so a's handler for the base event stays
  // silent although the object is a PingEvent too.
  EventManager::Send(LoudPingEvent());
  EXPECT_EQ(log, "L");
  log.clear();
  // Naming the base type explicitly picks the PingEvent handlers, whatever the object was created
  // as.
  EventManager::Send<PingEvent>(LoudPingEvent());
  EXPECT_EQ(log, "A");
  log.clear();
  vorn::EventExtensions::Send(LoudPingEvent());
  EXPECT_EQ(log, "L");
}

TEST_F(EventManagerTest, ExceptionFromAHandlerEndsTheDispatchAndReachesTheSender) {
  a.Register(), b.Register(), c.Register();
  // C runs first, then B logs its letter, removes c and throws, so a is never reached. The removal
  // before the throw leaves a gap for the aborted dispatch to close.
  b.action = [this](Probe&) {
    c.Unregister();
    throw std::runtime_error("handler failed");
  };
  log.clear();
  EXPECT_THROW(EventManager::Send(PingEvent{}), std::runtime_error);
  EXPECT_EQ(log, "CB");

  // The aborted dispatch still closed its gap; the bus works as before.
  EXPECT_EQ(PingHandlers(), 2u);
  b.action = nullptr;
  EXPECT_EQ(Send(), "BA");
}

TEST_F(EventManagerTest, HandlersSeeTheEventThatWasSent) {
  struct Reader {
    int seen = 0;
    void OnPing(const PingEvent& event) { seen = event.value; }
  } reader;
  EventManager::Register<&Reader::OnPing>(reader);
  // Hands the event straight to the handler list of its type, without going through
  // EventManager::Send.
  EventManager::EventHandlers<PingEvent>::Instance().Handle(PingEvent(5));
  EXPECT_EQ(reader.seen, 5);
}

class PingListener final : public engine::Component {
 public:
  void OnPing(const PingEvent& /*event*/) { ++pings; }
  int pings = 0;
  // Registered while the component is being constructed, and released by the member's destructor,
  // so the listener needs no unregister call of its own.
  vorn::EventConnection connection = vorn::EventManager::Connect<&PingListener::OnPing>(*this);
};

TEST_F(EventManagerTest, AConnectionEndsWithItsComponentOrWhenDisconnected) {
  engine::GameObject& object = engine::GameObject::Create("listener");
  PingListener& listener = object.AddComponent<PingListener>();
  vorn::EventManager::Send(PingEvent(1));
  EXPECT_EQ(listener.pings, 1);

  // The registration travels with the handle: the moved-from member reports no connection, yet the
  // listener keeps getting pings until the new holder disconnects.
  vorn::EventConnection moved = std::move(listener.connection);
  EXPECT_FALSE(listener.connection.IsConnected());
  vorn::EventManager::Send(PingEvent(1));
  EXPECT_EQ(listener.pings, 2) << "moving keeps the registration";
  moved.Disconnect();
  vorn::EventManager::Send(PingEvent(1));
  EXPECT_EQ(listener.pings, 2);

  // A moved-from handle can be assigned again; this time the component's destruction has to end
  // the registration.
  listener.connection = vorn::EventManager::Connect<&PingListener::OnPing>(listener);
  engine::Object::DestroyImmediate(&object);
  vorn::EventManager::Send(PingEvent(1));  // would call into the destroyed listener
  // A count of zero shows that the entry was removed, not merely skipped during the send.
  EXPECT_EQ(vorn::EventManager::EventHandlers<PingEvent>::Instance().Count(), 0u);
}

}  // namespace
}  // namespace coretest
