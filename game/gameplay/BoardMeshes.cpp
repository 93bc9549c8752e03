/*
 * Builds the meshes of the board's pieces from rounded boxes, cylinders and quads. Car, block,
 * pipe and barrel are composites: a Make function lists the parts once, and the public method
 * keeps that shape in a static and returns meshes that share it. Barrel pieces, slabs and decals
 * are single primitives, filled in anew on each call. In the composites y is up and the piece
 * stands at height 0.
 */
#include "game/gameplay/BoardMeshes.h"

#include <string>

namespace vorn {
namespace {

using engine::Color;
using engine::MeshKind;
using engine::MeshPart;
using engine::MeshShape;
using engine::Vec3;

constexpr Color GLASS{0.13f, 0.17f, 0.26f, 1};
constexpr Color TYRE{0.1f, 0.1f, 0.12f, 1};
constexpr Color HUB{0.78f, 0.8f, 0.84f, 1};
constexpr Color HEADLIGHT{1.0f, 0.96f, 0.75f, 1};
constexpr Color TAIL_LIGHT{0.9f, 0.15f, 0.12f, 1};

MeshPart Part(MeshKind kind, Vec3 center, Vec3 size, float rounding = 0) {
  MeshPart part;
  part.kind = kind;
  part.center = center;
  part.size = size;
  part.rounding = rounding;
  return part;
}

// Works on its own copy of the part, so it can be wrapped straight around Part.
MeshPart Colored(MeshPart part, const Color& color) {
  part.color = color;
  return part;
}

engine::Mesh Composite(std::shared_ptr<const MeshShape> shape) {
  engine::Mesh mesh;
  mesh.kind = MeshKind::Composite;
  mesh.shape = std::move(shape);
  return mesh;
}

std::shared_ptr<const MeshShape> MakeCar() {
  auto shape = std::make_shared<MeshShape>();
  shape->name = "car";
  shape->blendLength = 1;
  shape->blobShadow = engine::Vec2{0.98f, 1.06f};
  auto& p = shape->parts;
  // The body and the cabin are the only parts of the car given no colour of their own.
  p.push_back(Part(MeshKind::RoundedBox, {0, 0.25f, 0}, {0.74f, 0.3f, 0.86f}, 0.13f));
  MeshPart cabin = Part(MeshKind::RoundedBox, {0, 0.47f, -0.05f}, {0.6f, 0.26f, 0.5f}, 0.11f);
  cabin.shade = 1.06f;
  p.push_back(cabin);
  // Windscreen and rear window, then the side windows: glass bands through the cabin.
  p.push_back(Colored(Part(MeshKind::RoundedBox, {0, 0.475f, -0.05f}, {0.54f, 0.15f, 0.53f}, 0.06f),
                      GLASS));
  // Each band outreaches the cabin on one axis only. The first is 0.53 deep against 0.5 and shows
  // 0.015 at front and back; this one is 0.62 wide against 0.6 and shows 0.01 at each side.
  p.push_back(Colored(Part(MeshKind::RoundedBox, {0, 0.475f, -0.05f}, {0.62f, 0.15f, 0.38f}, 0.06f),
                      GLASS));
  for (const float x : {-0.35f, 0.35f})
    for (const float z : {-0.26f, 0.26f}) {
      // The height of 0.13 is half the diameter of 0.26, so the tyre touches height 0; the turn
      // about z lays its axis along x.
      MeshPart tyre = Colored(Part(MeshKind::Cylinder, {x, 0.13f, z}, {0.26f, 0.11f, 0.26f}), TYRE);
      tyre.eulerAngles = {0, 0, 90};
      p.push_back(tyre);
      // The hub is as thick as the tyre, so the factor 1.02 moves it outwards by 0.007 to show on
      // the outer face.
      MeshPart hub =
          Colored(Part(MeshKind::Cylinder, {x * 1.02f, 0.13f, z}, {0.12f, 0.11f, 0.12f}), HUB);
      hub.eulerAngles = {0, 0, 90};
      p.push_back(hub);
    }
  for (const float x : {-0.22f, 0.22f}) {
    // Centred at 0.425 and 0.03 deep, a light ends at 0.44, just beyond the body's front at 0.43.
    p.push_back(
        Colored(Part(MeshKind::RoundedBox, {x, 0.28f, 0.425f}, {0.14f, 0.07f, 0.03f}), HEADLIGHT));
    p.push_back(
        Colored(Part(MeshKind::RoundedBox, {x, 0.28f, -0.425f}, {0.14f, 0.06f, 0.03f}, 0.015f),
                TAIL_LIGHT));
  }
  return shape;
}

std::shared_ptr<const MeshShape> MakeBlock() {
  auto shape = std::make_shared<MeshShape>();
  shape->name = "block";
  shape->parts.push_back(
      Colored(Part(MeshKind::RoundedBox, {0, 0.24f, 0}, {0.84f, 0.48f, 0.84f}, 0.08f),
              {0.74f, 0.74f, 0.78f, 1}));
  // The band is 0.03 wider than the base, so it stands out 0.015 on each side.
  shape->parts.push_back(
      Colored(Part(MeshKind::RoundedBox, {0, 0.33f, 0}, {0.87f, 0.11f, 0.87f}, 0.05f),
              {1.0f, 0.55f, 0.12f, 1}));
  shape->parts.push_back(
      Colored(Part(MeshKind::RoundedBox, {0, 0.49f, 0}, {0.6f, 0.04f, 0.6f}, 0.02f),
              {0.62f, 0.62f, 0.66f, 1}));
  shape->blobShadow = engine::Vec2{1.0f, 1.0f};
  return shape;
}

std::shared_ptr<const MeshShape> MakePipe() {
  auto shape = std::make_shared<MeshShape>();
  shape->name = "pipe";
  // Tips a cylinder's axis from y to z, the direction in which the pipe opens.
  const auto along = [](MeshPart part) {
    part.eulerAngles = {90, 0, 0};
    return part;
  };
  shape->parts.push_back(
      Colored(along(Part(MeshKind::Cylinder, {0, 0.42f, -0.05f}, {0.82f, 0.8f, 0.82f})),
              {0.2f, 0.62f, 0.58f, 1}));
  shape->parts.push_back(
      Colored(along(Part(MeshKind::Cylinder, {0, 0.42f, 0.36f}, {0.9f, 0.1f, 0.9f})),
              {0.3f, 0.78f, 0.72f, 1}));
  // The dark disc ends at z 0.43 and the rim at 0.41; were it no longer than the rim, the rim
  // would cover it.
  shape->parts.push_back(
      Colored(along(Part(MeshKind::Cylinder, {0, 0.42f, 0.38f}, {0.62f, 0.1f, 0.62f})),
              {0.05f, 0.07f, 0.1f, 1}));
  shape->parts.push_back(
      Colored(Part(MeshKind::RoundedBox, {0, 0.08f, -0.05f}, {0.7f, 0.16f, 0.7f}, 0.05f),
              {0.16f, 0.48f, 0.45f, 1}));
  shape->blobShadow = engine::Vec2{1.0f, 1.0f};
  return shape;
}

std::shared_ptr<const MeshShape> MakeBarrel() {
  auto shape = std::make_shared<MeshShape>();
  shape->name = "barrel";
  // Reaches from height 0 to 0.8; the hoops at 0.16 and 0.64 lie equally far from its middle.
  shape->parts.push_back(Colored(Part(MeshKind::Cylinder, {0, 0.4f, 0}, {0.62f, 0.8f, 0.62f}),
                                 {0.86f, 0.3f, 0.16f, 1}));
  for (const float y : {0.16f, 0.64f})
    shape->parts.push_back(Colored(Part(MeshKind::Cylinder, {0, y, 0}, {0.66f, 0.07f, 0.66f}),
                                   {0.55f, 0.18f, 0.1f, 1}));
  shape->parts.push_back(Colored(Part(MeshKind::Cylinder, {0, 0.81f, 0}, {0.5f, 0.03f, 0.5f}),
                                 {0.95f, 0.45f, 0.25f, 1}));
  shape->blobShadow = engine::Vec2{0.8f, 0.8f};
  return shape;
}

}  // namespace

engine::Mesh BoardMeshes::Car() {
  // Built on the first call and shared from then on; the shape is const, so one mesh cannot alter
  // another's.
  static const std::shared_ptr<const MeshShape> shape = MakeCar();
  return Composite(shape);
}

engine::Mesh BoardMeshes::Block() {
  static const std::shared_ptr<const MeshShape> shape = MakeBlock();
  return Composite(shape);
}

engine::Mesh BoardMeshes::Pipe() {
  static const std::shared_ptr<const MeshShape> shape = MakePipe();
  return Composite(shape);
}

engine::Mesh BoardMeshes::Barrel() {
  static const std::shared_ptr<const MeshShape> shape = MakeBarrel();
  return Composite(shape);
}

// Sets no colour: BuildBarrel gives the pieces their material.
engine::Mesh BoardMeshes::BarrelPiece() {
  engine::Mesh mesh;
  mesh.kind = MeshKind::RoundedBox;
  mesh.size = {0.28f, 0.36f, 0.28f};
  mesh.rounding = 0.05f;
  return mesh;
}

engine::Mesh BoardMeshes::Slab(float x, float z, float height, float rounding) {
  engine::Mesh mesh;
  mesh.kind = MeshKind::RoundedBox;
  // The arguments come as x, z, height, but the size is in x, y, z order, so the height goes in
  // the middle.
  mesh.size = {x, height, z};
  mesh.rounding = rounding;
  return mesh;
}

engine::Mesh BoardMeshes::Decal(float width, float height) {
  engine::Mesh mesh;
  mesh.kind = MeshKind::Quad;
  mesh.size = {width, height, 0};
  return mesh;
}

engine::MaterialPtr BoardMeshes::Paint(const char* name, const engine::Color& color,
                                       const char* sprite) {
  return engine::MakeMaterial(name, color, sprite);
}

}  // namespace vorn
