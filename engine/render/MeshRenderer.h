#pragma once
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh on its object with one material per slot. Slots are read as a copy and assigned
// back whole, so replacing one slot is: read, replace, assign.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(const Mesh& mesh, std::vector<MaterialPtr> materials = {})
      : mesh_(mesh), materials_(std::move(materials)) {}

  [[nodiscard]] const Mesh& GetMesh() const noexcept { return mesh_; }
  void SetMesh(const Mesh& mesh) noexcept { mesh_ = mesh; }

  [[nodiscard]] std::vector<MaterialPtr> Materials() const { return materials_; }
  void SetMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
  [[nodiscard]] int MaterialCount() const noexcept { return static_cast<int>(materials_.size()); }
  // The first slot, or null when there is none.
  [[nodiscard]] MaterialPtr GetMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
  }
  // Replaces the first slot (adds it when there is none).
  void SetMaterial(MaterialPtr material);

 private:
  Mesh mesh_;
  std::vector<MaterialPtr> materials_;
};

}  // namespace engine
