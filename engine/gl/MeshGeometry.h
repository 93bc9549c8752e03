#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Math.h"

namespace engine {

struct MeshShape;
struct MeshPart;

// One vertex as the mesh shader reads it.
struct MeshVertex {
  float position[3];
  float normal[3];
  // The colour itself when `slot` is -1, else a tint of the slot's material colour.
  float paint[4];
  float slot;
  // -1 behind z = 0, +1 in front of it, 0 on it or when the mesh has no blend shape: how the
  // vertex moves when the mesh lengthens.
  float side;
};

// Triangles generated once, in the mesh's local units.
struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  // Primitives are made at unit size (Box, Cylinder, Quad, Sphere; the renderer scales them)
  // or at their own size (RoundedBox, whose rounding does not scale); composites part by part.
  [[nodiscard]] static MeshGeometry Of(const Mesh& mesh);
  [[nodiscard]] static MeshGeometry Of(const MeshShape& shape);
  // Whether the renderer scales the geometry of this mesh by its size.
  [[nodiscard]] static bool ScaledBySize(MeshKind kind) { return kind != MeshKind::RoundedBox; }

 private:
  void AddPart(const MeshPart& part);
  void AddPrimitive(MeshKind kind, const Vec3& size, float rounding, const Mat4& placement,
                    const float paint[4], float slot);
};

}  // namespace engine
