#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/routine/Routines.h"
#include "engine/routine/SharedRoutines.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

// Delta times that add up exactly in binary, so frame counts in the tables are exact.
constexpr float FRAME = 0.125f;

// A component that only owns routines.
class Owner : public engine::Component {};

// Counts destructions of a routine's locals: proves its frame was destroyed, not leaked.
class Tracker {
 public:
  explicit Tracker(int& destroyed) : destroyed_(&destroyed) {}
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;
  ~Tracker() { ++*destroyed_; }

 private:
  int* destroyed_;
};

struct Counter {
  int resumes = 0;
  int destroyed = 0;
};

// Resumes once per frame forever, counting resumes.
inline engine::Routine EveryFrame(Counter& counter) {
  Tracker tracker(counter.destroyed);
  for (;;) {
    co_await engine::NextFrame();
    ++counter.resumes;
  }
}

class RoutineTest : public EngineTest {
 protected:
  Owner& MakeOwner(const std::string& name = "owner") {
    return engine::GameObject::Create(name).AddComponent<Owner>();
  }
  static void Frames(int count) { engine::FrameLoop::RunFrames(count, FRAME); }

  // Fixture members, so routines still running when a test ends (torn down after the test body)
  // count into live memory.
  Counter a;
  Counter b;
  Counter c;
};
