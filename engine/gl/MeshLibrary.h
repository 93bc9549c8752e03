#pragma once
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/gl/FrameSignature.h"
#include "engine/gl/GlApi.h"
#include "engine/render/Mesh.h"

namespace engine {

// What the mesh shader reads per drawn object.
struct MeshInstance {
  float model[16];
  float colors[3][4];
  // x: how much longer the blend shape makes it, in its local units.
  float extra[4];
};

// Vertex buffers of the meshes being drawn, generated the first time a mesh is seen and kept
// while it is drawn (a mesh no frame has drawn for a while is let go: sizes of one level's
// floor are not kept for the rest of the run), and the objects of this frame to draw with
// each, one instanced call per mesh.
class MeshLibrary {
 public:
  MeshLibrary() = default;
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;
  ~MeshLibrary();

  void Create(const GlApi& gl) { gl_ = &gl; }
  void Add(const Mesh& mesh, const MeshInstance& instance);
  // Draws everything added with the bound program and clears the lists; returns the draw calls.
  int Flush();
  // Adds what was added to `signature` instead of drawing it, and clears the lists.
  void Discard(FrameSignature& signature);
  // Ends a frame: lets go of the meshes no frame has drawn for UNUSED_FRAMES frames.
  void EndFrame();

  static constexpr int UNUSED_FRAMES = 600;
  [[nodiscard]] std::size_t MeshCount() const noexcept { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const void> keepShape;  // the address of a shape in the key stays its own
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLuint instances = 0;
    GLsizei indexCount = 0;
    // Closed surfaces are drawn from the outside only: their back faces are never seen.
    bool closed = true;
    std::vector<MeshInstance> pending;
    // Instances whose placement mirrors them, which turns their triangles' winding around.
    std::vector<MeshInstance> mirrored;
    int unusedFrames = 0;
  };
  using Key = std::tuple<int, const void*, float, float, float, float>;
  [[nodiscard]] static Key KeyOf(const Mesh& mesh);
  Entry& Build(const Mesh& mesh);
  void Release(Entry& entry);
  int Draw(Entry& entry, std::vector<MeshInstance>& instances);

  const GlApi* gl_ = nullptr;
  std::map<Key, Entry> entries_;
};

}  // namespace engine
