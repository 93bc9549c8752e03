#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Math.h"

namespace engine {

// One primitive of a composite mesh, placed in the mesh's local space.
struct MeshPart {
  // Any kind but Composite.
  MeshKind kind = MeshKind::Box;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  Vec3 eulerAngles{0, 0, 0};
  float rounding = 0;
  // Painted with this material slot of the renderer (slot 0 when it has no such slot), its
  // colour multiplied by `shade`; or with `color` when set, whatever the materials.
  int materialSlot = 0;
  float shade = 1;
  std::optional<Color> color;
};

// A shape made of primitives, generated once per shape however many renderers draw it.
struct MeshShape {
  std::string name;
  std::vector<MeshPart> parts;
  // Blend shape 0 lengthens the shape along z: at weight 100 every vertex in front of z = 0
  // moves forward by half of `blendLength` and every vertex behind it back by as much, so the
  // ends keep their shape and only the middle grows.
  float blendLength = 0;
  // When set, a soft round shadow this wide (x) and long (z) lies on the ground (world y = 0)
  // under the object; it lengthens with the blend shape.
  std::optional<Vec2> blobShadow;
};

}  // namespace engine
