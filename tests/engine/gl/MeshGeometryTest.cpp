#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>

#include "engine/gl/MeshGeometry.h"
#include "engine/gl/SpriteShape.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Sprites.h"

using namespace engine;

namespace {

Vec3 PositionOf(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec3 NormalOf(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

}  // namespace

// Every primitive: indices in range, unit normals pointing away from the centre, and the
// extent of the shape it stands for.
TEST(MeshGeometryTest, PrimitivesAreClosedShapesOfTheirSize) {
  struct Case {
    MeshKind kind;
    Vec3 size;
    float rounding;
    Vec3 extent;  // half size of the generated vertices
  };
  const Case cases[] = {
      {MeshKind::Box, {2, 3, 4}, 0, {0.5f, 0.5f, 0.5f}},  // made at unit size, scaled later
      {MeshKind::Cylinder, {2, 3, 4}, 0, {0.5f, 0.5f, 0.5f}},
      {MeshKind::Sphere, {1, 1, 1}, 0, {0.5f, 0.5f, 0.5f}},
      {MeshKind::RoundedBox, {0.8f, 0.3f, 0.9f}, 0.12f, {0.4f, 0.15f, 0.45f}},
      {MeshKind::RoundedBox, {0.8f, 0.3f, 0.9f}, 5.0f, {0.4f, 0.15f, 0.45f}},  // clamped
  };
  for (const Case& c : cases) {
    Mesh mesh;
    mesh.kind = c.kind;
    mesh.size = c.size;
    mesh.rounding = c.rounding;
    const MeshGeometry g = MeshGeometry::Of(mesh);
    ASSERT_FALSE(g.indices.empty());
    EXPECT_EQ(g.indices.size() % 3, 0u);
    Vec3 high(0);
    for (const MeshVertex& v : g.vertices) {
      high = glm::max(high, glm::abs(PositionOf(v)));
      EXPECT_NEAR(glm::length(NormalOf(v)), 1, 1e-4);
      EXPECT_GE(glm::dot(NormalOf(v), PositionOf(v)), -1e-4);
    }
    EXPECT_TRUE(std::all_of(g.indices.begin(), g.indices.end(),
                            [&](std::uint32_t i) { return i < g.vertices.size(); }));
    // Round outlines are polygons: their extent may fall short by a little.
    EXPECT_NEAR(high.x, c.extent.x, 0.01);
    EXPECT_NEAR(high.y, c.extent.y, 0.01);
    EXPECT_NEAR(high.z, c.extent.z, 0.01);
  }
}

// A shape with a blend shape marks each vertex with the end it moves with; parts with their
// own colour ignore the materials, the others take their slot.
TEST(MeshGeometryTest, CompositesKeepSlotsColoursAndBlendSides) {
  MeshShape shape;
  shape.blendLength = 1;
  MeshPart body;
  body.kind = MeshKind::RoundedBox;
  body.size = {0.8f, 0.3f, 0.8f};
  body.rounding = 0.1f;
  body.materialSlot = 1;
  body.shade = 0.5f;
  MeshPart wheel;
  wheel.kind = MeshKind::Cylinder;
  wheel.center = {0.4f, 0.1f, 0.3f};
  wheel.size = {0.2f, 0.1f, 0.2f};
  wheel.eulerAngles = {0, 0, 90};
  wheel.color = Color{0.1f, 0.2f, 0.3f, 1};
  shape.parts = {body, wheel};
  const MeshGeometry g = MeshGeometry::Of(shape);
  int front = 0, back = 0;
  for (const MeshVertex& v : g.vertices) {
    const float z = v.position[2];
    EXPECT_EQ(v.side, z > 1e-5f ? 1.0f : (z < -1e-5f ? -1.0f : 0.0f));
    front += v.side > 0;
    back += v.side < 0;
    if (v.slot < 0) {
      EXPECT_FLOAT_EQ(v.paint[2], 0.3f);  // the wheel, entirely in front of the middle
      EXPECT_GT(z, 0.19f);
      EXPECT_NEAR(std::abs(v.position[0]), 0.4f, 0.051f);  // turned to roll along z
    } else {
      EXPECT_EQ(v.slot, 1.0f);
      EXPECT_FLOAT_EQ(v.paint[0], 0.5f);
    }
  }
  EXPECT_GT(front, 0);
  EXPECT_GT(back, 0);
}

TEST(SpriteShapeTest, EveryNamedSpriteHasAShapeOfItsOwn) {
  const std::string_view named[] = {
      sprites::PILL,    sprites::CIRCLE, sprites::RING,    sprites::SQUARE,   sprites::TRIANGLE,
      sprites::DIAMOND, sprites::STAR,   sprites::CROSS,   sprites::HEART,    sprites::COIN,
      sprites::HAND,    sprites::GEAR,   sprites::RESTART, sprites::TAP_RING, sprites::CHECK,
      sprites::SPARK,   sprites::BUBBLE, sprites::CHEVRON, sprites::OUTLINE,  sprites::DASH,
      sprites::BLOB,    sprites::PLAY,
  };
  std::set<SpriteShape> shapes{SpriteShape::RoundedRect, SpriteShape::Plain};
  for (const std::string_view name : named)
    EXPECT_TRUE(shapes.insert(SpriteShapeOf(name)).second) << name << " has no shape of its own";
  EXPECT_EQ(SpriteShapeOf(sprites::ROUNDED_RECT), SpriteShape::RoundedRect);
  EXPECT_EQ(SpriteShapeOf(""), SpriteShape::Plain);
  EXPECT_EQ(SpriteShapeOf("no-such-picture"), SpriteShape::RoundedRect);
}
