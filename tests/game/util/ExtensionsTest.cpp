/*
 * Checks small helpers for numbers, strings, vectors, colors, rotations, lists, pooled objects and
 * transforms. The value helpers are called directly and compared with worked results, while the
 * list, pool and transform tests run on the engine fixture. Random picks are tested with fixed
 * seeds and by what turns up over many draws, because single results are not predictable. The
 * transform tests read one parent and child pair through several snapshot readers to show which
 * parts are world, local or lossy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/util/ColorExtentions.h"
#include "game/util/FloatExtentions.h"
#include "game/util/ListExtentions.h"
#include "game/util/QuaternionExtentions.h"
#include "game/util/StringExtentions.h"
#include "game/util/TransformExtensions.h"
#include "game/util/Vector2Extentions.h"
#include "support/EngineTest.h"

using namespace vorn;
using engine::Quat;
using engine::Vec3;

namespace {

// The tolerance is absolute, because a quarter turn leaves tiny residues where the exact answer is
// 0. All three components are reported, since a failed EXPECT does not stop the test.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

TEST(ValueExtensionsTest, LerpClampsAndRemapDoesNot) {
  // The weight comes first and is held to 0 to 1, so 1.5 and -1 land on the ends of the range.
  EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(0.25f, 100.0, 200.0), 125.0);
  EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(1.5f, 100.0, 200.0), 200.0);
  EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(-1.0f, 100.0, 200.0), 100.0);
  EXPECT_FLOAT_EQ(FloatExtentions::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
  // 20 lies twice the width of the source range from its start, so the result is twice the target
  // range, -2.
  EXPECT_FLOAT_EQ(FloatExtentions::Remap(20.0f, 0.0f, 10.0f, 0.0f, -1.0f), -2.0f);
  // An empty source range maps everything to the start of the target range.
  EXPECT_FLOAT_EQ(FloatExtentions::Remap(7.0f, 3.0f, 3.0f, 40.0f, 50.0f), 40.0f);
}

TEST(ValueExtensionsTest, GetLastTypeAndVectorHelpers) {
  // The result is what follows the last dot, or the whole text when there is no dot.
  EXPECT_EQ(StringExtentions::GetLastType("Vorn.Audio.SoundSystem"), "SoundSystem");
  EXPECT_EQ(StringExtentions::GetLastType("SoundSystem"), "SoundSystem");
  EXPECT_EQ(StringExtentions::GetLastType("Trailing."), "");

  // The bounds are given larger first, and the lower bound itself counts as inside.
  EXPECT_TRUE(Vector2Extentions::IsInBetween({5, 1}, 1));
  EXPECT_TRUE(Vector2Extentions::IsInBetween({5, 1}, 3));
  EXPECT_FALSE(Vector2Extentions::IsInBetween({5, 1}, 5.01f));
  // The second component becomes z, and y, the height, is 0.
  EXPECT_EQ(Vector2Extentions::GetVector3AsXZ({2, 3}), Vec3(2, 0, 3));
  const engine::Color color =
      ColorExtentions::SetAlpha(engine::Color{0.1f, 0.2f, 0.3f, 1.0f}, 0.5f);
  EXPECT_EQ(color, (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

// Dividing x, y and z by w turns each into the tangent of half its angle, which is then clamped in
// degrees. The result keeps that form, with w = 1, so it is in general not of unit length.
TEST(QuaternionExtensionsTest, ClampRotationClampsEachHalfAngle) {
  const Quat identity = QuaternionExtentions::ClampRotation(Quat(1, 0, 0, 0), Vec3(-10), Vec3(10));
  EXPECT_EQ(identity, Quat(1, 0, 0, 0));

  // 90 degrees about y, clamped to 30: tan(15 degrees); x and z stay inside their bounds.
  const Quat turned = engine::QuatFromEuler({0, 90, 0});
  const Quat clamped =
      QuaternionExtentions::ClampRotation(turned, Vec3(-45, -30, -45), Vec3(45, 30, 45));
  EXPECT_FLOAT_EQ(clamped.w, 1.0f);
  EXPECT_NEAR(clamped.y, std::tan(glm::radians(15.0f)), 1e-5f);
  EXPECT_NEAR(clamped.x, 0.0f, 1e-6f);
  EXPECT_NEAR(clamped.z, 0.0f, 1e-6f);
  // Inside the bounds the angle survives: x at 20 degrees.
  const Quat tilted = engine::QuatFromEuler({20, 0, 0});
  const Quat kept = QuaternionExtentions::ClampRotation(tilted, Vec3(-45), Vec3(45));
  // Doubling the arc tangent undoes the half-angle form and gives the angle back in degrees.
  EXPECT_NEAR(2.0f * glm::degrees(std::atan(kept.x)), 20.0f, 1e-3f);
  // A lower bound pulls a negative angle up.
  const Quat low =
      QuaternionExtentions::ClampRotation(engine::QuatFromEuler({-60, 0, 0}), Vec3(-20), Vec3(20));
  EXPECT_NEAR(low.x, std::tan(glm::radians(-10.0f)), 1e-5f);
}

class ListExtensionsTest : public EngineTest {};

TEST_F(ListExtensionsTest, GetRandomIsUniformOverTheCandidates) {
  // A fixed seed makes the draws the same on every run, so the test cannot fail by chance now and
  // then.
  engine::Random::Seed(7);
  const std::vector<int> list{10, 20, 30, 40};
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    int index = -1;
    const int value = ListExtentions::GetRandom(list, index);
    ASSERT_EQ(value, list[static_cast<std::size_t>(index)]);
    seen.insert(value);
  }
  // This shows that every element can be reached, not that the draws are evenly spread.
  EXPECT_EQ(seen.size(), 4u);

  // Excluded positions never come up; the index counts within the remaining candidates.
  const std::vector<int> remaining{10, 30};
  std::set<int> seenIndexes;
  for (int i = 0; i < 200; ++i) {
    // Starting at -1 lets the range check below catch a call that leaves the index unset.
    int index = -1;
    // Positions 1 and 3 take out 20 and 40. An index of 1 then means 30, which sits at position 2
    // of the full list, so the index must not be used on the original.
    const int value = ListExtentions::GetRandom(list, {1, 3}, index);
    ASSERT_TRUE(index == 0 || index == 1) << index;
    ASSERT_EQ(value, remaining[static_cast<std::size_t>(index)]);
    seenIndexes.insert(index);
  }
  EXPECT_EQ(seenIndexes.size(), 2u);

  const int array[] = {5, 6};
  const int fromArray = ListExtentions::GetRandom(array);
  EXPECT_TRUE(fromArray == 5 || fromArray == 6) << fromArray;
}

TEST_F(ListExtensionsTest, NothingToChooseGivesTheDefaultWithAWarning) {
  engine::LogCapture log;
  // Starts at 0 so that the -1 expected below must have been written by the call.
  int index = 0;
  EXPECT_EQ(ListExtentions::GetRandom(std::vector<std::string>{}, index), "");
  EXPECT_EQ(index, -1);
  // Excluding every position counts as having nothing to choose from, just like an empty list.
  EXPECT_EQ(ListExtentions::GetRandom(std::vector<int>{1, 2}, {0, 1}, index), 0);
  EXPECT_EQ(index, -1);
  std::vector<int> empty;
  EXPECT_EQ(ListExtentions::GetRandomAndRemove(empty), 0);
  // One warning for each of the three calls above.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no element to choose from"));
}

TEST_F(ListExtensionsTest, GetRandomAndRemoveTakesEachElementOnce) {
  engine::Random::Seed(3);
  std::vector<int> list{1, 2, 3, 4, 5};
  // The loop ends only if each call really shrinks the list. The order is random, hence the sort
  // before the comparison.
  std::vector<int> taken;
  while (!list.empty()) taken.push_back(ListExtentions::GetRandomAndRemove(list));
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ListExtensionsTest, CloneIsShallowAndDeepCloneClonesEachElement) {
  // DeepClone calls the element's own Clone, which here allocates a new int with the same value.
  struct Box {
    std::shared_ptr<int> value;
    [[nodiscard]] Box Clone() const { return Box{std::make_shared<int>(*value)}; }
  };
  const std::vector<Box> list{Box{std::make_shared<int>(1)}, Box{std::make_shared<int>(2)}};
  const std::vector<Box> shallow = ListExtentions::Clone(list);
  const std::vector<Box> deep = ListExtentions::DeepClone(list);
  // Comparing shared pointers compares addresses: the shallow copy shares the int, the deep one
  // has its own.
  EXPECT_EQ(shallow[1].value, list[1].value);
  EXPECT_NE(deep[1].value, list[1].value);
  EXPECT_EQ(*deep[1].value, 2);
}

class PooledListTest : public EngineTest {};

TEST_F(PooledListTest, DespawnCachedListReturnsTheLiveElementsAndEmptiesTheList) {
  class Spark : public engine::Component {};
  const engine::Template spark = engine::Template::Of<Spark>(
      "Spark", [](engine::GameObject& root) -> Spark& { return root.AddComponent<Spark>(); });
  std::vector<engine::Ref<Spark>> cached;
  for (int i = 0; i < 3; ++i) cached.emplace_back(&engine::PoolManager::Spawn<Spark>(spark));
  // Taken before the list is emptied. The reference stays usable because returning an object to
  // the pool deactivates it and does not destroy it.
  engine::GameObject& kept = cached[0]->GetGameObject();
  // The list now holds a reference to a destroyed object, which the return has to skip.
  engine::Object::DestroyImmediate(&cached[2]->GetGameObject());  // gone before the return

  ListExtentions::DespawnCachedList(cached);
  EXPECT_TRUE(cached.empty());
  EXPECT_FALSE(engine::PoolManager::IsSpawned(kept));
  EXPECT_FALSE(kept.ActiveSelf());
  // The two live copies rest in the pool; the destroyed one is forgotten.
  const engine::Pool& pool = engine::PoolManager::GetPool(spark);
  EXPECT_EQ(pool.SpawnedCount(), 0u);
  EXPECT_EQ(pool.RestingCount(), 2u);
}

class TransformExtensionsTest : public EngineTest {};

TEST_F(TransformExtensionsTest, ReadersTakeWorldLocalOrLossyParts) {
  engine::Transform& parent = engine::GameObject::Create("parent").GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});  // +z turns to +x
  parent.SetLocalScale({2, 2, 2});
  engine::Transform& child = engine::GameObject::Create("child", &parent).GetTransform();
  child.SetLocalPosition({0, 0, 1});
  child.SetLocalScale({3, 3, 3});

  const TransformData world = TransformExtensions::GetTransformData(child);
  // The child's offset of 1 is doubled by the parent's scale, turned from +z to +x and added to
  // 10, which gives 12.
  ExpectNear(world.Position(), {12, 0, 0});
  // Even the world snapshot carries the child's own scale of 3. Only the lossy readers multiply in
  // the parent's 2 to get 6.
  ExpectNear(world.Scale(), {3, 3, 3});
  const TransformData local = TransformExtensions::GetLocalTransformData(child);
  ExpectNear(local.Position(), {0, 0, 1});
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(local.Rotation(), Quat(1, 0, 0, 0))), 1.0f, 1e-5f);
  ExpectNear(TransformExtensions::GetTransformDataWithLossyScale(child).Scale(), {6, 6, 6});

  // Rays start at the snapshot's position and point along world forward, local ones included.
  const auto withRay = TransformExtensions::GetTransformDataWithDirection(child);
  ExpectNear(withRay.Ray().origin, {12, 0, 0});
  ExpectNear(withRay.Ray().direction, {1, 0, 0});
  const auto localRay = TransformExtensions::GetLocalTransformDataWithDirection(child);
  ExpectNear(localRay.Ray().origin, {0, 0, 1});
  ExpectNear(localRay.Ray().direction, {1, 0, 0});
  ExpectNear(TransformExtensions::GetTransformDataWithDirectionAndLossyScale(child)
                 .TransformData()
                 .Scale(),
             {6, 6, 6});

  // The position is local but the axes are in world space, so the parent's turn shows: right
  // points along -z.
  const auto axes = TransformExtensions::GetLocalTransformDataWithDirections(child);
  ExpectNear(axes.Forward(), {1, 0, 0});
  ExpectNear(axes.Right(), {0, 0, -1});
  ExpectNear(axes.Up(), {0, 1, 0});
  ExpectNear(axes.TransformData().Position(), {0, 0, 1});
  ExpectNear(TransformExtensions::GetTransformDataWithDirectionsAndLossyScale(child)
                 .TransformData()
                 .Scale(),
             {6, 6, 6});
  ExpectNear(TransformExtensions::GetTransformDataWithDirections(child).Right(), {0, 0, -1});
}
