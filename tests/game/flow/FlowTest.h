#pragma once

#include <functional>
#include <string>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "game/flow/LevelControllers.h"
#include "support/GameTest.h"

namespace flowtest {

constexpr float DELTA = 1.0f / 60.0f;

// A fresh game per test.
class FlowTest : public GameTest {
 protected:
  static void Frame() { engine::FrameLoop::Step(DELTA); }
  static void Frames(int count) { engine::FrameLoop::RunFrames(count, DELTA); }
  static bool RunUntil(const std::function<bool()>& done, int maxFrames = 300) {
    return engine::FrameLoop::RunUntil(done, maxFrames, DELTA);
  }

  // A component whose authored fields are set before its creation hook runs, as a scene file
  // would have them.
  template <class T>
  static T& Authored(const std::string& name, const std::function<void(T&)>& author,
                     engine::Transform* parent = nullptr) {
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    object.SetActive(false);
    T& component = object.template AddComponent<T>();
    author(component);
    object.SetActive(true);
    return component;
  }
};

}  // namespace flowtest
