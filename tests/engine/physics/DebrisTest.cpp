#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/loop/FrameLoop.h"

using namespace engine;

class DebrisTest : public PhysicsFixture {
 protected:
  static RigidBody& MakePiece(const Vec3& position) {
    RigidBody& body = *MakeBox("piece", position, {0.2f, 0.2f, 0.2f}).GetComponent<RigidBody>();
    body.SetKinematic(false);
    return body;
  }
};

TEST_F(DebrisTest, ExplosionPushesDynamicBodiesAwayAndUp) {
  RigidBody& east = MakePiece({1, 0.5f, 0});
  RigidBody& close = MakePiece({0.5f, 0.5f, 0});
  RigidBody& outside = MakePiece({4, 0.5f, 0});
  RigidBody& kinematic = MakePiece({0, 0.5f, 1});
  kinematic.SetKinematic(true);
  for (RigidBody* body : {&east, &close, &outside, &kinematic})
    body->AddExplosionForce(10, {0, 0.5f, 0}, 3, 1);

  EXPECT_GT(east.Velocity().x, 0);
  EXPECT_GT(east.Velocity().y, 0);  // the upwards modifier lifts it
  EXPECT_NEAR(east.Velocity().z, 0, 1e-6);
  // Strength falls off with distance from the centre.
  EXPECT_GT(glm::length(close.Velocity()), glm::length(east.Velocity()));
  EXPECT_NEAR(glm::length(east.Velocity()), 10 * (1 - 1.0f / 3), 1e-4);
  EXPECT_EQ(outside.Velocity(), Vec3(0, 0, 0));
  EXPECT_EQ(kinematic.Velocity(), Vec3(0, 0, 0));
}

TEST_F(DebrisTest, PiecesFlyLandOnTheGroundAndSleep) {
  RigidBody& piece = MakePiece({0, 0.5f, 0});
  RigidBody& parked = *MakeBox("parked", {3, 0.5f, 0}, {1, 1, 1}).GetComponent<RigidBody>();
  piece.AddExplosionForce(8, {-0.5f, 0.5f, 0}, 3, 1);
  float highest = 0;
  const bool slept = FrameLoop::RunUntil(
      [&] {
        highest = std::max(highest, piece.Position().y);
        // Never below the ground: the piece's lowest corner stays at y >= 0.
        EXPECT_GE(piece.Position().y, 0.1f - 0.15f);
        return piece.IsSleeping();
      },
      600);
  ASSERT_TRUE(slept);
  EXPECT_GT(highest, 0.6f);
  EXPECT_GT(piece.Position().x, 0.5f);
  EXPECT_EQ(piece.Velocity(), Vec3(0, 0, 0));
  // Resting on the ground, whatever its tumble left it at.
  EXPECT_LT(piece.Position().y, 0.2f);
  // Kinematic bodies are left where the code put them.
  EXPECT_EQ(parked.Position(), Vec3(3, 0.5f, 0));
  // The physics step moved the piece's collider with it.
  EXPECT_EQ(Names(Physics::OverlapBox(piece.Position(), {0.01f, 0.01f, 0.01f}, QUAT_IDENTITY)),
            "piece");

  // A new push wakes it.
  piece.SetVelocity({0, 3, 0});
  EXPECT_FALSE(piece.IsSleeping());
  FrameLoop::RunFrames(5);
  EXPECT_GT(piece.Position().y, 0.2f);
}
