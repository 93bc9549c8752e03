/*
 * Checks the stamps that tell a cache whether a transform's pose has changed. A table of named
 * changes is applied to one transform in turn, and after each the transform must hold the newest
 * stamp handed out anywhere. The end of the test covers what must leave the stamp alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

class PoseStampTest : public EngineTest {};

// Caches of world poses rely on every pose change taking a newer stamp than any before.
TEST_F(PoseStampTest, EveryPoseChangeTakesANewerStamp) {
  Transform& parent = GameObject::Create("parent").GetTransform();
  Transform& other = GameObject::Create("other").GetTransform();
  Transform& t = GameObject::Create("t", &parent).GetTransform();
  // The changes run in order on the same transform, so each starts from the pose and parent the
  // one before it left; the last needs t to be under other to be a real move.
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"local position",
       [&] {
         t.SetLocalPosition({1, 0, 0});
       }},
      {"local rotation",
       [&] {
         t.SetLocalRotation(QuatFromEuler({0, 10, 0}));
       }},
      {"local euler angles",
       [&] {
         t.SetLocalEulerAngles({0, 20, 0});
       }},
      {"local scale",
       [&] {
         t.SetLocalScale({2, 2, 2});
       }},
      {"world position",
       [&] {
         t.SetPosition({0, 3, 0});
       }},
      {"world rotation",
       [&] {
         t.SetRotation(QuatFromEuler({0, 30, 0}));
       }},
      {"translate",
       [&] {
         t.Translate({1, 0, 0});
       }},
      {"rotate",
       [&] {
         t.Rotate({0, 5, 0});
       }},
      {"look at",
       [&] {
         t.LookAt({5, 0, 5});
       }},
      {"new parent", [&] { t.SetParent(&other); }},
      {"new parent, local pose kept", [&] { t.SetParent(&parent, false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = Transform::LatestPoseStamp();
    c.change();
    EXPECT_GT(t.PoseStamp(), before);
    EXPECT_EQ(t.PoseStamp(), Transform::LatestPoseStamp());
  }
  // Sibling order is no pose change; a parent's change shows on the parent's own stamp.
  const std::uint64_t stamp = t.PoseStamp();
  t.SetAsFirstSibling();
  EXPECT_EQ(t.PoseStamp(), stamp);
  parent.SetPosition({0, 0, 9});
  // The child's world pose has moved with its parent, but its stamp has not. A cache of world
  // poses must therefore compare the stamps of the ancestors as well.
  EXPECT_EQ(t.PoseStamp(), stamp);
  EXPECT_GT(parent.PoseStamp(), stamp);
}
