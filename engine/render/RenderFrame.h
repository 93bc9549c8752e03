#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class ParticleEffect;
class TextLabel3D;

// What one camera sees this frame, in draw order: scene order, depth first, each object before
// its children and children in sibling order. Only active objects with enabled components
// whose layer is in the camera's culling mask are listed.
struct CameraView {
  Camera* camera = nullptr;
  std::vector<MeshRenderer*> meshes;
  std::vector<TextLabel3D*> labels;
  // Only effects that have particles to show.
  std::vector<ParticleEffect*> effects;
};

// The scene as the renderer gets it: one view per active camera, by camera depth. The pointers
// are valid until the scene changes, so a renderer uses them within the frame only.
struct RenderFrame {
  std::uint64_t frameCount = 0;
  std::vector<CameraView> views;

  // Gathers the frame from the loaded scenes.
  [[nodiscard]] static RenderFrame Collect();
};

}  // namespace engine
