#pragma once
#include "engine/scene/Math.h"

namespace engine {

enum class MeshKind { Box, Cylinder, Quad };

// A built-in shape centred on its object's origin, in local units: a box of `size`; a cylinder
// `size.x` wide along x, `size.z` deep and `size.y` tall; a quad of `size.x` by `size.y` in the
// local xy plane, facing -z.
struct Mesh {
  MeshKind kind = MeshKind::Box;
  Vec3 size{1, 1, 1};
  friend bool operator==(const Mesh&, const Mesh&) = default;
};

}  // namespace engine
