#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

constexpr float HALF_DIAGONAL = 0.70710678f;  // half the diagonal of a unit square

struct OverlapCase {
  const char* name;
  Vec3 targetEuler;  // the unit box at the origin
  Vec3 queryPosition;
  Vec3 queryEuler;
  bool overlaps;
};

}  // namespace

class QueriesTest : public PhysicsFixture {};

TEST_F(QueriesTest, OverlapNeedsPenetrationNotContact) {
  const OverlapCase cases[] = {
      {"face contact", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, false},
      {"0.001 apart", {0, 0, 0}, {1.001f, 0, 0}, {0, 0, 0}, false},
      {"0.001 into", {0, 0, 0}, {0.999f, 0, 0}, {0, 0, 0}, true},
      {"edge contact", {0, 0, 0}, {1, 1, 0}, {0, 0, 0}, false},
      {"corner contact", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, false},
      {"corner 0.001 into", {0, 0, 0}, {0.999f, 0.999f, 0.999f}, {0, 0, 0}, true},
      // Turned about the vertical axis: an edge of the query meets the target's face.
      {"turned, edge on face", {0, 0, 0}, {0.5f + HALF_DIAGONAL, 0, 0}, {0, 45, 0}, false},
      {"turned, 0.001 into", {0, 0, 0}, {0.499f + HALF_DIAGONAL, 0, 0}, {0, 45, 0}, true},
      {"turned, 0.001 apart", {0, 0, 0}, {0.501f + HALF_DIAGONAL, 0, 0}, {0, 45, 0}, false},
      // Tilted about the forward axis.
      {"tilted, edge on face", {0, 0, 0}, {0.5f + HALF_DIAGONAL, 0, 0}, {0, 0, 45}, false},
      {"tilted, 0.001 into", {0, 0, 0}, {0.499f + HALF_DIAGONAL, 0, 0}, {0, 0, 45}, true},
      // Crossed ridges (target turned about z, query about x) touch at one point: only the
      // edge-edge axis (world up) separates them.
      {"crossed edges touch", {0, 0, 45}, {0, 2 * HALF_DIAGONAL, 0}, {45, 0, 0}, false},
      {"crossed edges 0.001 apart",
       {0, 0, 45},
       {0, 2 * HALF_DIAGONAL + 0.001f, 0},
       {45, 0, 0},
       false},
      {"crossed edges 0.001 into",
       {0, 0, 45},
       {0, 2 * HALF_DIAGONAL - 0.001f, 0},
       {45, 0, 0},
       true},
      // Equal turns make every edge pair parallel: the degenerate cross axes must drop out.
      {"same turn, face contact",
       {0, 30, 0},
       QuatFromEuler({0, 30, 0}) * Vec3(1, 0, 0),
       {0, 30, 0},
       false},
      {"same turn, 0.001 into",
       {0, 30, 0},
       QuatFromEuler({0, 30, 0}) * Vec3(0.999f, 0, 0),
       {0, 30, 0},
       true},
      {"same turn, 0.001 apart",
       {0, 30, 0},
       QuatFromEuler({0, 30, 0}) * Vec3(1.001f, 0, 0),
       {0, 30, 0},
       false},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MakeBox("target", {0, 0, 0}, {1, 1, 1}, c.targetEuler);
    const auto found =
        Physics::OverlapBox(c.queryPosition, {0.5f, 0.5f, 0.5f}, QuatFromEuler(c.queryEuler));
    EXPECT_EQ(found.size(), c.overlaps ? 1u : 0u);
    // A sweep that starts there agrees with the overlap test.
    const auto cast = Physics::BoxCastAll(c.queryPosition, {0.5f, 0.5f, 0.5f},
                                          QuatFromEuler(c.queryEuler), {0, 0, 0}, 0);
    EXPECT_EQ(cast.size(), c.overlaps ? 1u : 0u);
  }
}

TEST_F(QueriesTest, OverlapRespectsLayersAndActivity) {
  MakeBox("a", {0, 0, 0}, {1, 1, 1}, {}, 0);
  MakeBox("b", {0.2f, 0, 0}, {1, 1, 1}, {}, 6);
  BoxCollider& disabled = MakeBox("disabled", {0, 0.2f, 0}, {1, 1, 1});
  disabled.SetEnabled(false);
  BoxCollider& inactive = MakeBox("inactive", {0, 0, 0.2f}, {1, 1, 1});
  inactive.GetGameObject().SetActive(false);
  const Vec3 half{0.5f, 0.5f, 0.5f};
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, half, QUAT_IDENTITY)), "a b");
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, half, QUAT_IDENTITY, 1u << 6)), "b");
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, half, QUAT_IDENTITY, ~(1u << 6))), "a");

  disabled.SetEnabled(true);
  inactive.GetGameObject().SetActive(true);
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, half, QUAT_IDENTITY)), "a b disabled inactive");
}

TEST_F(QueriesTest, BoxCastCollectsEveryHitInOrder) {
  // A unit box swept 10 along +z from the origin through a corridor of cases.
  MakeBox("far", {0, 0, 7}, {1, 1, 1});
  MakeBox("near", {0, 0, 3}, {1, 1, 1});
  MakeBox("start", {0, 0, 0.5f}, {1, 1, 1});
  MakeBox("turned", {0.6f, 0, 5}, {1, 1, 1}, {0, 45, 0});
  MakeBox("touching at the end", {0, 0, 11}, {1, 1, 1});
  MakeBox("beyond", {0, 0, 12}, {1, 1, 1});
  MakeBox("grazing the side", {1, 0, 5}, {1, 1, 1});
  MakeBox("beside", {1.001f, 0, 5}, {1, 1, 1});
  MakeBox("other layer", {0, 0, 4}, {1, 1, 1}, {}, 3);
  MakeBox("disabled", {0, 0, 6}, {1, 1, 1}).SetEnabled(false);
  MakeBox("inactive", {0, 0, 8}, {1, 1, 1}).GetGameObject().SetActive(false);

  const auto hits =
      Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, QUAT_IDENTITY, {0, 0, 2}, 10, ~(1u << 3));
  ASSERT_EQ(Names(hits), "start near turned far");
  // Start overlaps: distance 0 at the cast's centre, facing back along the cast.
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, Vec3(0, 0, 0));
  EXPECT_EQ(hits[0].normal, Vec3(0, 0, -1));
  EXPECT_NEAR(hits[1].distance, 2, 1e-5);
  EXPECT_NEAR(glm::length(hits[1].point - Vec3(0, 0, 2.5f)), 0, 1e-5);
  EXPECT_NEAR(glm::length(hits[1].normal - Vec3(0, 0, -1)), 0, 1e-5);
  // The turned box's near corner (x = 0.6, z = 5 − 0.707) passes beside the cast; the cast's
  // front edge at x = 0.5 meets the slanted face 0.1 further on.
  EXPECT_NEAR(hits[2].distance, 5 - HALF_DIAGONAL + 0.1f - 0.5f, 1e-5);
  EXPECT_NEAR(hits[3].distance, 6, 1e-5);
  for (const RaycastHit& hit : hits) EXPECT_EQ(hit.rigidBody, hit.collider->AttachedRigidBody());

  EXPECT_EQ(Names(Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, QUAT_IDENTITY, {0, 0, 1}, 10,
                                      1u << 3)),
            "other layer");
}

TEST_F(QueriesTest, TurnedCasterMeetsEdgesExactly) {
  // A box turned 45° swept along +x meets a box's face with its vertical edge.
  MakeBox("wall", {5, 0, 0}, {1, 1, 1});
  const auto hits =
      Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, QuatFromEuler({0, 45, 0}), {1, 0, 0}, 10);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 4.5f - HALF_DIAGONAL, 1e-5);
  EXPECT_NEAR(glm::length(hits[0].normal - Vec3(-1, 0, 0)), 0, 1e-5);
  // Tilted about the direction of travel the box is no wider: it still meets the wall at once.
  const auto tilted =
      Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, QuatFromEuler({0, 0, 30}), {1, 0, 0}, 10);
  ASSERT_EQ(tilted.size(), 1u);
  EXPECT_NEAR(tilted[0].distance, 4.5f - (0.5f * std::cos(0.5236f) + 0.5f * std::sin(0.5236f)),
              1e-4);
}

TEST_F(QueriesTest, RayFindsTheClosestBoxEnteredFromOutside) {
  MakeBox("back", {0, 0, 10}, {2, 2, 2});
  MakeBox("front", {0, 0, 5}, {2, 2, 2});
  MakeBox("pickable", {0, 0, 7}, {2, 2, 2}, {}, 6);
  MakeBox("around the origin", {0, 0, 0}, {2, 2, 2});
  struct Case {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
    LayerMask mask;
    const char* hit;  // null: none
    float distance;
  } cases[] = {
      // A ray that starts inside a box leaves it without hitting it.
      {"from inside", {0, 0, 0}, {0, 0, 1}, 100, ALL_LAYERS, "front", 4},
      {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, 100, ALL_LAYERS, "front", 4},
      {"layer 6 only", {0, 0, 0}, {0, 0, 1}, 100, 1u << 6, "pickable", 6},
      {"too short", {0, 0, 0}, {0, 0, 1}, 3.9f, ALL_LAYERS, nullptr, 0},
      {"from above", {0, 20, 10}, {0, -1, 0}, 100, ALL_LAYERS, "back", 19},
      {"grazing a face", {1, 20, 10}, {0, -1, 0}, 100, ALL_LAYERS, nullptr, 0},
      {"away", {0, 0, -5}, {0, 0, -1}, 100, ALL_LAYERS, nullptr, 0},
      {"zero direction", {0, 0, -5}, {0, 0, 0}, 100, ALL_LAYERS, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit);
    ASSERT_EQ(found, c.hit != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->GetGameObject().Name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0,
                1e-4);
    EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.direction)), -1, 1e-5);
  }
}

TEST_F(QueriesTest, HitsCarryTheNearestBodyUpTheHierarchy) {
  GameObject& car = GameObject::Create("car");
  RigidBody& body = car.AddComponent<RigidBody>();
  GameObject& part = GameObject::Create("part", &car.GetTransform());
  part.GetTransform().SetLocalPosition({0, 0, 4});
  part.AddComponent<BoxCollider>();
  GameObject& loose = GameObject::Create("loose");
  loose.GetTransform().SetPosition({0, 0, 8});
  loose.AddComponent<BoxCollider>();

  const auto hits =
      Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, QUAT_IDENTITY, {0, 0, 1}, 20);
  ASSERT_EQ(Names(hits), "part loose");
  EXPECT_EQ(hits[0].rigidBody, &body);
  EXPECT_EQ(hits[1].rigidBody, nullptr);

  // Bodies added, removed or re-parented later are seen by the next query.
  auto cast = [] {
    return Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, QUAT_IDENTITY, {0, 0, 1}, 20);
  };
  RigidBody& own = loose.AddComponent<RigidBody>();
  EXPECT_EQ(cast()[1].rigidBody, &own);
  Object::DestroyImmediate(&body);
  EXPECT_EQ(cast()[0].rigidBody, nullptr);
  part.GetTransform().SetParent(&loose.GetTransform());
  EXPECT_EQ(cast()[0].rigidBody, &own);
}
