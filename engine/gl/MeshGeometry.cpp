/*
 * Generates the triangles of a mesh on the CPU. `Of` takes a single primitive or goes through the
 * parts of a composite, and AddPrimitive builds each one in a temporary Builder, whose positions
 * and normals stay equally long. The result is moved by the placement matrix and appended with its
 * indices shifted, so that one geometry holds all the parts.
 */
#include "engine/gl/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/MeshShape.h"

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int CYLINDER_SEGMENTS = 12;
constexpr int SPHERE_RINGS = 12;
constexpr int SPHERE_SEGMENTS = 20;

// Collects triangles of one primitive in its own space before they are placed.
struct Builder {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(const Vec3& p, const Vec3& n) {
    positions.push_back(p);
    normals.push_back(n);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  // A grid of (columns + 1) x (rows + 1) vertices from `point(i, j)`; two triangles per cell,
  // wound so that they face along the normals.
  template <class Point>
  void Grid(int columns, int rows, Point point) {
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (int j = 0; j <= rows; ++j)
      for (int i = 0; i <= columns; ++i) {
        const auto [p, n] = point(i, j);
        Add(p, n);
      }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < columns; ++i) {
        // Vertices lie row by row: with 2 columns the stride is 3, and the cell at i = 1, j = 0
        // has the corners 1, 2, 5 and 4.
        const std::uint32_t a =
            first + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
        Quad(a, a + 1, a + stride + 1, a + stride);
      }
  }
  // Two triangles, turned to face the first corner's normal.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The cross product gives the side the corners a, b, d are wound towards. If it opposes the
    // normals, swapping b and d reverses both triangles, so callers need not care about the
    // direction of their grid.
    const Vec3 face = glm::cross(positions[b] - positions[a], positions[d] - positions[a]);
    if (glm::dot(face, normals[a] + normals[c]) < 0) std::swap(b, d);
    indices.insert(indices.end(), {a, b, c, a, c, d});
  }
};

// Coordinates along one axis of a rounded box: the rounded band at each end, with steps whose
// normals turn evenly, and the flat middle between.
// Steps per rounded edge: enough for a smooth silhouette at the sizes the game draws; a
// rounding of a few pixels or less shows none (a software rasteriser pays for every triangle).
int RoundSteps(float radius) {
  return radius >= 0.2f ? 3 : (radius >= 0.1f ? 2 : (radius >= 0.02f ? 1 : 0));
}

// Even steps of angle become positions through the tangent, up to 45 degrees, since the
// neighbouring face covers the other half of the edge. A half of 1 with a radius of 0.2 ends in
// 0.8, 0.854, 0.915 and 1. The values ascend, and the cell from -inner to inner is the flat
// middle.
std::vector<float> RoundedAxis(float half, float radius) {
  if (radius <= 0) return {-half, half};
  const int steps = RoundSteps(radius);
  std::vector<float> values;
  const float inner = half - radius;
  for (int k = steps; k >= 0; --k) {
    const float angle = PI / 4 * static_cast<float>(k) / static_cast<float>(steps);
    values.push_back(-(inner + radius * std::tan(angle)));
  }
  for (int k = 0; k <= steps; ++k) {
    const float angle = PI / 4 * static_cast<float>(k) / static_cast<float>(steps);
    values.push_back(inner + radius * std::tan(angle));
  }
  return values;
}

// A rounding too small for a step gives a sharp box. The radius is held to the smallest half
// extent, as `inner` must not go negative.
void RoundedBox(Builder& b, const Vec3& size, float rounding) {
  const Vec3 half = size * 0.5f;
  const float radius = RoundSteps(rounding) > 0
                           ? std::clamp(rounding, 0.0f, std::min({half.x, half.y, half.z}))
                           : 0.0f;
  const Vec3 inner = half - radius;
  const std::vector<float> axes[3] = {RoundedAxis(half.x, radius), RoundedAxis(half.y, radius),
                                      RoundedAxis(half.z, radius)};
  for (int axis = 0; axis < 3; ++axis)
    for (const float sign : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3;
      const int v = (axis + 2) % 3;
      const auto n = static_cast<int>(axes[u].size()) - 1;
      const auto m = static_cast<int>(axes[v].size()) - 1;
      b.Grid(n, m, [&](int i, int j) {
        Vec3 cube(0);
        cube[axis] = sign * half[axis];
        cube[u] = axes[u][static_cast<std::size_t>(i)];
        cube[v] = axes[v][static_cast<std::size_t>(j)];
        // The nearest point of the inner box is the centre of the rounding. With half 1 and radius
        // 0.2, the edge point (1, 1, 0) has the core (0.8, 0.8, 0) and moves to (0.941, 0.941, 0).
        // The neighbouring face computes the same point, so the faces meet.
        const Vec3 core = glm::clamp(cube, -inner, inner);
        Vec3 normal = cube - core;
        const float length = glm::length(normal);
        normal = length > 1e-6f ? normal / length : Vec3(0);
        // Without rounding the point is its own core and gives no direction, so the face's axis is
        // the normal.
        if (length <= 1e-6f) normal[axis] = sign;
        return std::pair{radius > 0 ? core + normal * radius : cube, normal};
      });
    }
}

// Axis along y, one unit across and tall.
void Cylinder(Builder& b) {
  // The last column repeats the first one's place, because the grid does not wrap around.
  b.Grid(CYLINDER_SEGMENTS, 1, [](int i, int j) {
    const float angle = 2 * PI * static_cast<float>(i) / CYLINDER_SEGMENTS;
    const Vec3 normal{std::cos(angle), 0, std::sin(angle)};
    return std::pair{Vec3{normal.x * 0.5f, static_cast<float>(j) - 0.5f, normal.z * 0.5f}, normal};
  });
  // The caps have rim vertices of their own: sharing the side's would bend the light around the
  // edge.
  for (const float sign : {-1.0f, 1.0f}) {
    const Vec3 normal{0, sign, 0};
    const std::uint32_t centre = b.Add({0, sign * 0.5f, 0}, normal);
    const std::uint32_t first = centre + 1;
    for (int i = 0; i <= CYLINDER_SEGMENTS; ++i) {
      const float angle = 2 * PI * static_cast<float>(i) / CYLINDER_SEGMENTS;
      b.Add({0.5f * std::cos(angle), sign * 0.5f, 0.5f * std::sin(angle)}, normal);
    }
    for (std::uint32_t i = 0; i < CYLINDER_SEGMENTS; ++i) {
      std::uint32_t p = first + i, q = first + i + 1;
      const Vec3 face =
          glm::cross(b.positions[p] - b.positions[centre], b.positions[q] - b.positions[centre]);
      if (glm::dot(face, normal) < 0) std::swap(p, q);
      b.indices.insert(b.indices.end(), {centre, p, q});
    }
  }
}

void Sphere(Builder& b) {
  // Rows run from the bottom pole at y = -0.5 to the top one at 0.5.
  b.Grid(SPHERE_SEGMENTS, SPHERE_RINGS, [](int i, int j) {
    const float polar = PI * static_cast<float>(j) / SPHERE_RINGS;
    const float azimuth = 2 * PI * static_cast<float>(i) / SPHERE_SEGMENTS;
    const Vec3 normal{std::sin(polar) * std::cos(azimuth), -std::cos(polar),
                      std::sin(polar) * std::sin(azimuth)};
    return std::pair{normal * 0.5f, normal};
  });
}

// In the xy plane, facing -z.
void Quad(Builder& b) {
  b.Grid(1, 1, [](int i, int j) {
    return std::pair{Vec3{static_cast<float>(i) - 0.5f, static_cast<float>(j) - 0.5f, 0},
                     Vec3{0, 0, -1}};
  });
}

}  // namespace

void MeshGeometry::AddPrimitive(MeshKind kind, const Vec3& size, float rounding,
                                const Mat4& placement, const float paint[4], float slot) {
  Builder b;
  switch (kind) {
    case MeshKind::Box:
      RoundedBox(b, size, 0);
      break;
    case MeshKind::RoundedBox:
      RoundedBox(b, size, rounding);
      break;
    case MeshKind::Cylinder:
      Cylinder(b);
      break;
    case MeshKind::Sphere:
      Sphere(b);
      break;
    case MeshKind::Quad:
      Quad(b);
      break;
    case MeshKind::Composite:
      return;
  }
  // Unit primitives take their size here; boxes were built at it.
  const bool unit =
      kind == MeshKind::Cylinder || kind == MeshKind::Sphere || kind == MeshKind::Quad;
  const Mat4 toMesh = unit ? glm::scale(placement, size) : placement;
  // The inverse transpose keeps normals perpendicular under uneven scaling. It needs a size other
  // than zero on each axis of a unit primitive, the z of a quad included.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toMesh)));
  // The builder counts from 0, so its indices move past the vertices of earlier parts.
  const auto first = static_cast<std::uint32_t>(vertices.size());
  for (std::size_t i = 0; i < b.positions.size(); ++i) {
    const Vec3 p = Vec3(toMesh * Vec4(b.positions[i], 1));
    const Vec3 n = glm::normalize(normalMatrix * b.normals[i]);
    MeshVertex v{
        {p.x, p.y, p.z}, {n.x, n.y, n.z}, {paint[0], paint[1], paint[2], paint[3]}, slot, 0};
    vertices.push_back(v);
  }
  for (const std::uint32_t index : b.indices) indices.push_back(first + index);
}

void MeshGeometry::AddPart(const MeshPart& part) {
  Mat4 placement =
      glm::translate(Mat4(1), part.center) * glm::mat4_cast(QuatFromEuler(part.eulerAngles));
  // A part with its own colour ignores the materials, marked by slot -1. Otherwise the shade is a
  // grey that tints the slot's colour, so a shade of 1 leaves it unchanged.
  if (part.color) {
    const float paint[4] = {part.color->r, part.color->g, part.color->b, part.color->a};
    AddPrimitive(part.kind, part.size, part.rounding, placement, paint, -1);
  } else {
    const float paint[4] = {part.shade, part.shade, part.shade, 1};
    AddPrimitive(part.kind, part.size, part.rounding, placement, paint,
                 static_cast<float>(std::clamp(part.materialSlot, 0, 2)));
  }
}

MeshGeometry MeshGeometry::Of(const Mesh& mesh) {
  if (mesh.kind == MeshKind::Composite) return mesh.shape ? Of(*mesh.shape) : MeshGeometry{};
  MeshGeometry geometry;
  const float paint[4] = {1, 1, 1, 1};
  // The size must be applied once only: here for a rounded box, in the renderer's matrix for the
  // others.
  const Vec3 size = ScaledBySize(mesh.kind) ? Vec3(1) : mesh.size;
  geometry.AddPrimitive(mesh.kind, size, mesh.rounding, Mat4(1), paint, 0);
  return geometry;
}

MeshGeometry MeshGeometry::Of(const MeshShape& shape) {
  MeshGeometry geometry;
  for (const MeshPart& part : shape.parts) geometry.AddPart(part);
  // Done after all parts are placed, since z counts in the composite's space. The tolerance leaves
  // vertices on the middle plane at 0 despite rounding errors.
  if (shape.blendLength > 0)
    for (MeshVertex& v : geometry.vertices)
      v.side = v.position[2] > 1e-5f ? 1.0f : (v.position[2] < -1e-5f ? -1.0f : 0.0f);
  return geometry;
}

}  // namespace engine
