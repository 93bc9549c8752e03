#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/gl/FrameSignature.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/SpriteShape.h"
#include "engine/render/Color.h"
#include "engine/scene/Math.h"

namespace engine {

// How one quad of the batch is filled.
struct SpriteStyle {
  SpriteShape shape = SpriteShape::Plain;
  // Fill method 0 none, 1 horizontal, 2 vertical, 3 radial (clockwise from the top).
  int fillMethod = 0;
  float fillAmount = 1;
  // Corner radius in the rect's own units (rounded shapes), outline width (text, 0..0.3).
  float parameter = 0;
};

// Quads collected over a pass and drawn with one call: UI images and text, decals, labels,
// particles, shadows. Corners go bottom-left, top-left, top-right, bottom-right.
class SpriteBatch {
 public:
  SpriteBatch() = default;
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;
  ~SpriteBatch();

  void Create(const GlApi& gl);
  // `uv` is (u0, v0, u1, v1) from the bottom-left corner to the top-right; `size` the rect in
  // its own units, which keeps shapes in proportion.
  void Add(const std::array<Vec3, 4>& corners, const Color& color, const SpriteStyle& style,
           Vec2 size, Vec4 uv = {0, 0, 1, 1});
  [[nodiscard]] bool Empty() const noexcept { return vertices_.empty(); }
  // The sprite shader variants (shaders::SpriteFragment: shapes * 2 + fill) and the one a
  // style needs.
  static constexpr int VARIANTS = 8;
  [[nodiscard]] static int VariantOf(const SpriteStyle& style);
  // Draws what was added and clears the batch, in order, one call per run of quads of the same
  // variant; `use` binds the program of a variant first. Returns the draw calls made.
  int Flush(const std::function<void(int variant)>& use);
  // Adds what was added to `signature` instead of drawing it, and clears the batch.
  void Discard(FrameSignature& signature);

 private:
  struct Vertex {
    float position[3];
    float uv[2];
    float color[4];
    float style[4];
    float size[2];
  };
  const GlApi* gl_ = nullptr;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  std::size_t indexCapacity_ = 0;
  std::vector<Vertex> vertices_;
  struct Run {
    int variant;
    std::size_t firstQuad;
  };
  std::vector<Run> runs_;
};

}  // namespace engine
