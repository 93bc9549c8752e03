#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShape.h"

namespace vorn {

// The board's models, generated from primitives (no model files): made once, shared by every
// board, never changed. Sizes are in cells; each model stands on y = 0 and faces +z.
class BoardMeshes {
 public:
  // A one-cell car: rounded body, cabin, windows, wheels, lights. Painted by material slot 0;
  // its blend shape makes it one cell longer per 100 of weight, wheels and ends unchanged.
  [[nodiscard]] static engine::Mesh Car();
  [[nodiscard]] static engine::Mesh Block();
  // Facing +z: the mouth the cars come out of is at +z.
  [[nodiscard]] static engine::Mesh Pipe();
  [[nodiscard]] static engine::Mesh Barrel();
  [[nodiscard]] static engine::Mesh BarrelPiece();
  // A flat tile of `size` cells (x, z), `height` thick, its top at y = 0.
  [[nodiscard]] static engine::Mesh Slab(float x, float z, float height, float rounding);
  // A flat picture `size` across, for a quad that lies on a surface.
  [[nodiscard]] static engine::Mesh Decal(float width, float height);

  [[nodiscard]] static engine::MaterialPtr Paint(const char* name, const engine::Color& color,
                                                 const char* sprite = "");
};

}  // namespace vorn
