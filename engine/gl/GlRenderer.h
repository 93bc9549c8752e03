#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/FrameSignature.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/MeshLibrary.h"
#include "engine/gl/OffscreenTarget.h"
#include "engine/gl/SpriteBatch.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Math.h"

namespace engine {

class Camera;
class MeshRenderer;
class TextLabel3D;
struct UiCanvasDraw;

// The OpenGL ES 3.0 renderer (the same calls and shaders run on WebGL2). Draws on the GL
// context that is current when it is made, into the screen's frame buffer or an offscreen
// image of the screen's size. Per camera, by depth: clear as the camera asks, the lit meshes
// (one instanced call per mesh), then shadows, decals, world text and particles (one call),
// then the UI canvases drawn by that camera; overlay canvases come last.
class GlRenderer final : public Renderer {
 public:
  static constexpr const char* DEFAULT_FONT =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  struct Options {
    std::string fontPath = DEFAULT_FONT;
    // Draw into an image of the screen's size instead of the window (see ReadFrame).
    bool offscreen = false;
    int samples = 4;
    // Shows a finished frame in the window (a buffer swap); not called offscreen.
    std::function<void()> present;
  };

  // Null with the reason in `error` when the context lacks a function, a shader does not
  // build or the offscreen image can't be made. A font that can't be read is logged, and text
  // is then left out.
  [[nodiscard]] static std::unique_ptr<GlRenderer> Create(const GlApi::Lookup& lookup,
                                                          Options options, std::string& error);

  void BeginFrame() override;
  void Draw(const RenderFrame& frame) override;
  void EndFrame() override;

  // Leaves a frame undrawn and unpresented when it would hand the GL exactly what the frame on
  // screen did, so that a still screen costs no drawing. Off unless set.
  void SetSkipUnchanged(bool skip) noexcept {
    skipUnchanged_ = skip;
    onScreen_.reset();
  }
  // Whether the last frame was drawn (always, unless SetSkipUnchanged left it out).
  [[nodiscard]] bool LastFrameDrawn() const noexcept override { return drawn_; }
  // The next frame is drawn even if nothing changed (the window's content was lost, say).
  void Invalidate() noexcept { onScreen_.reset(); }

  // The last frame drawn offscreen: RGBA, rows from the top, Width() x Height().
  [[nodiscard]] std::vector<std::uint8_t> ReadFrame() const;
  [[nodiscard]] int Width() const noexcept { return width_; }
  [[nodiscard]] int Height() const noexcept { return height_; }
  // Waits until the GL has drawn everything asked of it (for timing).
  void Finish() const { gl_.Finish(); }
  // Meshes whose vertex buffers are kept (see MeshLibrary).
  [[nodiscard]] std::size_t MeshesKept() const noexcept { return meshes_.MeshCount(); }
  // GL draw calls of the last frame.
  [[nodiscard]] int DrawCalls() const noexcept { return drawCalls_; }
  // The GL version and renderer strings of the context, for the log.
  [[nodiscard]] std::string Description() const;

 private:
  explicit GlRenderer(Options options) : options_(std::move(options)) {}
  bool Init(const GlApi::Lookup& lookup, std::string& error);

  // Binds the target and clears it: the start of a frame that is drawn.
  void StartDrawing();
  // Everything of a frame, drawn or, while `dry_`, only added to `signature_`.
  void DrawAll(const RenderFrame& frame, const std::vector<UiCanvasDraw>& canvases);
  void DrawView(const Camera& camera, const CameraView& view,
                const std::vector<UiCanvasDraw>& canvases);
  void AddMesh(const MeshRenderer& renderer);
  void AddLabel(const TextLabel3D& label);
  void AddParticles(const ParticleEffect& effect, const Camera& camera);
  void AddCanvas(const UiCanvasDraw& canvas);
  void AddText(const std::array<Vec3, 4>& corners, Vec2 size, const std::string& text,
               float fontSize, float spacing, const Color& color, float outline);
  void DrawSprites(SpriteBatch& batch, const Mat4& viewProjection, bool depthTest);

  Options options_;
  GlApi gl_;
  GlProgram meshProgram_;
  std::array<GlProgram, SpriteBatch::VARIANTS> spritePrograms_;
  MeshLibrary meshes_;
  SpriteBatch sprites_;
  FontAtlas font_;
  bool hasFont_ = false;
  OffscreenTarget target_;
  int width_ = 0;
  int height_ = 0;
  int drawCalls_ = 0;
  std::vector<Particle> particles_;
  bool skipUnchanged_ = false;
  bool dry_ = false;
  bool drawn_ = true;
  FrameSignature signature_;
  // The signature of the frame on screen; none when it is unknown or must be redrawn.
  std::optional<std::uint64_t> onScreen_;
};

}  // namespace engine
