/*
 * Feeds hand-made SDL events to WindowLifecycle and compares what a component in the scene hears
 * with an expected list. The listener appends a word per notification to one file-wide list, which
 * each ListeningEngine clears on construction, so runs do not see each other's entries. Table
 * cases go through Hear, which builds a new engine and lifecycle for each.
 */
#include "engine/sdl/WindowLifecycle.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Shared by all listeners of the file, because AddComponent creates them without a way to pass in
// a list.
std::vector<std::string> heard;

class Listener final : public Component {
  void OnApplicationPause(bool paused) override { heard.emplace_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { heard.emplace_back("quit"); }
};

SDL_Event Window(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

SDL_Event Of(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// A fresh engine with one component that listens to the application's life.
struct ListeningEngine {
  // The runtime member is constructed before this body runs, so the object is created in a live
  // engine.
  ListeningEngine() {
    heard.clear();
    GameObject::Create("listener").AddComponent<Listener>();
  }
  Runtime runtime;
};

// What the listener hears when the lifecycle gets `events`.
std::vector<std::string> Hear(const std::vector<SDL_Event>& events) {
  ListeningEngine engine;
  WindowLifecycle lifecycle;
  // An event can be handled without a notification: HIDDEN after MINIMIZED returns true but adds
  // no second "pause".
  for (const SDL_Event& event : events) EXPECT_TRUE(lifecycle.Handle(event));
  // The list is copied before the locals are destroyed, so nothing heard during teardown is part
  // of the result.
  return heard;
}

TEST(WindowLifecycleTest, EachNotificationIsSentOncePerChange) {
  using Events = std::vector<SDL_Event>;
  struct Case {
    const char* name;
    Events events;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"minimise and restore",
       {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_HIDDEN),
        Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_SHOWN)},
       {"pause", "resume"}},
      {"quit goes to the background first", {Of(SDL_QUIT)}, {"pause", "quit"}},
      {"closing the window is quitting", {Window(SDL_WINDOWEVENT_CLOSE)}, {"pause", "quit"}},
      {"quit while minimised",
       {Window(SDL_WINDOWEVENT_MINIMIZED), Of(SDL_QUIT), Window(SDL_WINDOWEVENT_RESTORED)},
       {"pause", "quit"}},
      {"a second quit", {Of(SDL_QUIT), Window(SDL_WINDOWEVENT_CLOSE)}, {"pause", "quit"}},
      {"a phone's background",
       {Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERFOREGROUND)},
       {"pause", "resume"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Hear(c.events), c.expected) << c.name;
}

TEST(WindowLifecycleTest, StartIsOneResumeAndOtherEventsAreNotItsConcern) {
  ListeningEngine engine;
  WindowLifecycle lifecycle;
  lifecycle.Start();
  EXPECT_FALSE(lifecycle.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)));
  EXPECT_FALSE(lifecycle.Handle(Of(SDL_MOUSEMOTION)));
  // The single entry comes from Start; the resize and the mouse motion were declined and added
  // nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"resume"}));
  EXPECT_FALSE(lifecycle.Paused());
  EXPECT_FALSE(lifecycle.QuitRequested());
}

}  // namespace
}  // namespace engine
