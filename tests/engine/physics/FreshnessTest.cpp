#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

// Queries see the transforms as they stand, however they were changed since the last query.
class FreshnessTest : public PhysicsFixture {
 protected:
  static std::string At(const Vec3& p) {
    return Names(Physics::OverlapBox(p, {0.1f, 0.1f, 0.1f}, QUAT_IDENTITY));
  }
};

TEST_F(FreshnessTest, EveryKindOfMoveIsSeenByTheNextQuery) {
  BoxCollider& box = MakeBox("box", {0, 0, 0}, {1, 1, 1});
  GameObject& parent = GameObject::Create("parent");
  ASSERT_EQ(At({0, 0, 0}), "box");

  box.GetComponent<RigidBody>()->MovePosition({10, 0, 0});
  EXPECT_EQ(At({0, 0, 0}), "");
  EXPECT_EQ(At({10, 0, 0}), "box");

  // Far moves cross many grid cells; short ones stay within a cell.
  box.GetTransform().SetLocalPosition({10.3f, 0, 0});
  EXPECT_EQ(At({10.75f, 0, 0}), "box");

  box.GetTransform().SetEulerAngles({0, 45, 0});
  EXPECT_EQ(At({10.3f + 0.65f, 0, 0}), "box");  // a corner now reaches past 0.5

  box.GetTransform().SetLocalScale({4, 1, 1});
  box.GetTransform().SetEulerAngles({0, 0, 0});
  EXPECT_EQ(At({11.9f, 0, 0}), "box");

  box.SetSize({1, 1, 1});
  box.SetCenter({0, 0, 3});
  EXPECT_EQ(At({10.3f, 0, 3}), "box");
  EXPECT_EQ(At({10.3f, 0, 0}), "");

  // Moving an ancestor moves the box.
  box.GetTransform().SetParent(&parent.GetTransform());
  parent.GetTransform().SetPosition({0, 5, 0});
  EXPECT_EQ(At({10.3f, 5, 3}), "box");
  parent.GetTransform().SetEulerAngles({0, 180, 0});
  EXPECT_EQ(At({-10.3f, 5, -3}), "box");

  // Re-parenting without keeping the world pose.
  box.GetTransform().SetParent(nullptr, false);
  EXPECT_EQ(At({10.3f, 0, 3}), "box");

  box.GetGameObject().SetLayer(4);
  EXPECT_EQ(Names(Physics::OverlapBox({10.3f, 0, 3}, {0.1f, 0.1f, 0.1f}, QUAT_IDENTITY, 1u << 4)),
            "box");
  EXPECT_EQ(Names(Physics::OverlapBox({10.3f, 0, 3}, {0.1f, 0.1f, 0.1f}, QUAT_IDENTITY, 1u)), "");
}

TEST_F(FreshnessTest, DestroyedCollidersAreGone) {
  BoxCollider& a = MakeBox("a", {0, 0, 0}, {1, 1, 1});
  MakeBox("b", {0, 0, 0}, {1, 1, 1});
  ASSERT_EQ(At({0, 0, 0}), "a b");
  Object::DestroyImmediate(&a.GetGameObject());
  EXPECT_EQ(At({0, 0, 0}), "b");
  // A new collider takes the freed slot without inheriting anything.
  MakeBox("c", {5, 0, 0}, {1, 1, 1});
  EXPECT_EQ(At({0, 0, 0}), "b");
  EXPECT_EQ(At({5, 0, 0}), "c");
}

TEST_F(FreshnessTest, HugeCollidersAreFoundEverywhere) {
  MakeBox("ground", {0, -0.5f, 0}, {1000, 1, 1000});
  MakeBox("small", {300, 0.5f, 300}, {1, 1, 1});
  EXPECT_EQ(At({300, 0, 300}), "ground small");
  EXPECT_EQ(At({-400, -0.5f, 20}), "ground");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({300, 50, 300}, {0, -1, 0}, 1000, ALL_LAYERS, hit));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "small");
  // An endless ray is fine too.
  ASSERT_TRUE(Physics::Raycast({-300, 50, 300}, {0, -1, 0}, INFINITY, ALL_LAYERS, hit));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "ground");
}
