#pragma once
#include <memory>

#include "engine/scene/Math.h"

namespace engine {

struct MeshShape;

enum class MeshKind { Box, Cylinder, Quad, RoundedBox, Sphere, Composite };

// A built-in shape centred on its object's origin, in local units: a box of `size`; a cylinder
// `size.x` wide along x, `size.z` deep and `size.y` tall; a quad of `size.x` by `size.y` in the
// local xy plane, facing -z; a box of `size` whose edges are rounded by `rounding`; a sphere of
// diameters `size`; or a composite of such primitives (`shape`), scaled by `size`.
// A quad whose material names a sprite draws that sprite's shape on the quad.
struct Mesh {
  MeshKind kind = MeshKind::Box;
  Vec3 size{1, 1, 1};
  // RoundedBox: the radius of its edges and corners, at most half its smallest side.
  float rounding = 0;
  // Composite: the parts. Meshes that share one shape share its generated vertices.
  std::shared_ptr<const MeshShape> shape = nullptr;
  friend bool operator==(const Mesh&, const Mesh&) = default;
};

}  // namespace engine
