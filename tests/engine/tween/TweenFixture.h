#pragma once
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

// Drives the tweens directly with exact frame times (powers of two), so that positions at
// chosen frames can be compared without rounding from the frame loop.
class TweenFixture : public EngineTest {
 protected:
  static constexpr float DT = 1.0f / 64.0f;

  void Frames(int count, float dt = DT) {
    for (int i = 0; i < count; ++i) {
      engine::Tweens::Update(dt, dt);
      now += dt;
    }
  }
  static engine::Transform& NewTransform(const char* name, engine::Vec3 position = {0, 0, 0}) {
    engine::Transform& t = engine::GameObject::Create(name).GetTransform();
    t.SetPosition(position);
    return t;
  }

  float now = 0;
};

inline void ExpectVecNear(const engine::Vec3& actual, const engine::Vec3& expected,
                          float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
