/*
 * Turns a frame's camera views and UI canvases into GL draws, optionally leaving the screen alone
 * when nothing changed. BeginFrame, Draw and EndFrame run in that order each frame; Draw may run
 * DrawAll twice, first dry to hash everything, then for real if the hash differs from the last one
 * drawn. The Add methods do no drawing: they fill the shared mesh and sprite batches, which
 * DrawView and DrawSprites then flush, or hash when dry_ is set. In each view, meshes come first,
 * then blended world sprites, world canvases and the camera's own canvases.
 */
#include "engine/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/gl/MeshGeometry.h"
#include "engine/gl/ShaderSources.h"
#include "engine/gl/SpriteShape.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// Light travelling from above, a little from the right and from the viewer's side.
const Vec3 LIGHT_DIRECTION = glm::normalize(Vec3{-0.35f, -1.0f, 0.55f});
// The light, sky and ground colours are compile-time constants, so the frame signature leaves them
// out. One that could change at run time would have to be added to the signature in DrawView, or a
// change to it alone would not be redrawn.
constexpr Vec3 LIGHT_COLOR{0.5f, 0.48f, 0.45f};
constexpr Vec3 SKY_COLOR{0.5f, 0.53f, 0.6f};
constexpr Vec3 GROUND_COLOR{0.3f, 0.28f, 0.27f};
constexpr Color SHADOW_COLOR{0.02f, 0.03f, 0.08f, 0.42f};
// Keeps the shadow quad just above the ground plane; at the same height the two would fight over
// the depth test and flicker.
constexpr float SHADOW_LIFT = 0.012f;
// Rounded images: the corner radius as a part of the shorter side.
constexpr float CORNER_RADIUS = 0.2f;
// Both outlines travel in SpriteStyle::parameter, the field that carries the corner radius for
// images.
constexpr float TEXT_OUTLINE = 0.1f;
constexpr float LABEL_OUTLINE = 0.14f;

void CopyColor(float out[4], const Color& c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

// Where a point of a rect (0..1 across, 0..1 up) is in the world.
Vec3 OnRect(const std::array<Vec3, 4>& corners, float u, float v) {
  // Corners run bottom-left, top-left, top-right, bottom-right, the order every quad here is built
  // in. The third corner is not read, so the rect must be a parallelogram: u = v = 1 gives
  // corners[3] + corners[1] - corners[0]. Values outside 0..1 extend past the edges, which
  // overflowing text relies on.
  return corners[0] + u * (corners[3] - corners[0]) + v * (corners[1] - corners[0]);
}

// Extra length the first blend shape gives the mesh, 0 when it has none. Weights are percentages,
// so a weight of 100 gives the whole blendLength. AddMesh uses the result for both the instance
// and its shadow, which keeps the two the same length.
float BlendStretch(const MeshRenderer& renderer) {
  const MeshShape* shape = renderer.GetMesh().shape.get();
  if (shape == nullptr || shape->blendLength <= 0) return 0;
  const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
  if (skinned == nullptr || skinned->BlendShapeCount() == 0) return 0;
  return skinned->GetBlendShapeWeight(0) / 100 * shape->blendLength;
}

}  // namespace

// Null with the reason in `error` when a required step of Init fails; the half-made renderer is
// destroyed on that path. A missing font is not such a failure.
std::unique_ptr<GlRenderer> GlRenderer::Create(const GlApi::Lookup& lookup, Options options,
                                               std::string& error) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(options)));
  if (!renderer->Init(lookup, error)) return nullptr;
  return renderer;
}

bool GlRenderer::Init(const GlApi::Lookup& lookup, std::string& error) {
  // Comes first because everything after it calls through gl_.
  if (!gl_.Load(lookup, error)) return false;
  if (!meshProgram_.Build(gl_, shaders::MESH_VERTEX, shaders::MESH_FRAGMENT, error)) return false;
  for (int variant = 0; variant < SpriteBatch::VARIANTS; ++variant) {
    const std::string fragment =
        shaders::SpriteFragment(static_cast<shaders::SpriteShapes>(variant / 2), variant % 2 == 1);
    if (!spritePrograms_[static_cast<std::size_t>(variant)].Build(gl_, shaders::SPRITE_VERTEX,
                                                                  fragment.c_str(), error))
      return false;
  }
  meshes_.Create(gl_);
  sprites_.Create(gl_);
  // Kept apart from `error`, since a font that fails to load does not fail Init. hasFont_ then
  // makes AddLabel and AddText return early.
  std::string fontError;
  hasFont_ = font_.Load(gl_, options_.fontPath, fontError);
  if (!hasFont_) Log::Error("GlRenderer: " + fontError + "; text is not drawn");
  // Made here to learn whether the context can; BeginFrame gives it the screen's size (the
  // renderer may be made before the run whose screen it draws).
  if (options_.offscreen && !target_.Resize(gl_, 1, 1, options_.samples)) {
    error = "the GL context cannot make an offscreen frame buffer";
    return false;
  }
  return true;
}

std::string GlRenderer::Description() const {
  const auto text = [&](GLenum name) {
    // GetString gives null on an error, and a std::string must not be built from null.
    const auto* s = reinterpret_cast<const char*>(gl_.GetString(name));
    return std::string(s != nullptr ? s : "?");
  };
  return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

void GlRenderer::BeginFrame() {
  // At least 1 each way, because the pixel projection in DrawAll divides by both.
  width_ = std::max(Screen::Width(), 1);
  height_ = std::max(Screen::Height(), 1);
  drawCalls_ = 0;
}

// Binds the target and sets the state the real pass starts from. It runs only when a frame is
// really drawn, so a skipped frame keeps its old picture.
void GlRenderer::StartDrawing() {
  if (options_.offscreen) {
    target_.Resize(gl_, width_, height_, options_.samples);
    target_.Bind();
  } else {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  gl_.Viewport(0, 0, width_, height_);
  // Clear obeys the scissor box and the depth mask, so both are reset first; otherwise the last
  // view's box from the previous frame would limit the clear.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.DepthMask(GL_TRUE);
  gl_.ClearColor(0, 0, 0, 1);
  gl_.ClearDepthf(1);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl_.Enable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
  // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Disable(GL_CULL_FACE);
  // The font stays on unit 0 for the whole frame; DrawSprites points uFont at that unit.
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, font_.Texture());
}

void GlRenderer::Draw(const RenderFrame& frame) {
  // Collected once, so that the dry and the real pass work from the same list.
  const std::vector<UiCanvasDraw> canvases = UiDrawList::Collect();
  if (skipUnchanged_) {
    // A dry pass first: the same work up to the GL, summed up instead of drawn.
    signature_ = FrameSignature{};
    signature_.AddValue(width_);
    signature_.AddValue(height_);
    dry_ = true;
    // Whatever affects the picture has to reach signature_ during this pass. A new input that is
    // drawn but not hashed would leave a stale frame on screen.
    DrawAll(frame, canvases);
    dry_ = false;
    drawn_ = onScreen_ != signature_.Value();
    // EndFrame sees drawn_ as false and does not present, and drawCalls_ stays 0.
    if (!drawn_) return;
    onScreen_ = signature_.Value();
  }
  drawn_ = true;
  StartDrawing();
  DrawAll(frame, canvases);
}

void GlRenderer::DrawAll(const RenderFrame& frame, const std::vector<UiCanvasDraw>& canvases) {
  for (const CameraView& view : frame.views)
    if (view.camera != nullptr) DrawView(*view.camera, view, canvases);

  // Overlays, and camera canvases whose camera is not drawing: screen pixels, on top.
  if (!dry_) {
    gl_.Viewport(0, 0, width_, height_);
    gl_.Disable(GL_SCISSOR_TEST);
  }
  for (const UiCanvasDraw& canvas : canvases) {
    if (canvas.worldSpace) continue;
    // A canvas whose camera is among the views was already added by DrawView; adding it here too
    // would draw it twice.
    const bool cameraDraws =
        canvas.camera != nullptr &&
        std::any_of(frame.views.begin(), frame.views.end(),
                    [&](const CameraView& v) { return v.camera == canvas.camera; });
    if (!cameraDraws) AddCanvas(canvas);
  }
  // One unit is one pixel with the origin at the bottom-left: at width 800, x = 400 lands in the
  // middle. The huge depth range keeps canvas items with a z offset from being clipped.
  const Mat4 pixels = glm::orthoLH_NO(0.0f, static_cast<float>(width_), 0.0f,
                                      static_cast<float>(height_), -100000.0f, 100000.0f);
  DrawSprites(sprites_, pixels, false);
}

void GlRenderer::EndFrame() {
  // Runs before the drawn_ check because a skipped frame has still passed its meshes through the
  // batch in the dry pass.
  meshes_.EndFrame();
  if (!drawn_) return;
  // Unbinding keeps later index buffer binds from changing the last vertex array, which stores
  // that binding.
  gl_.BindVertexArray(0);
  if (!options_.offscreen && options_.present) options_.present();
}

std::vector<std::uint8_t> GlRenderer::ReadFrame() const {
  // Empty when drawing straight to the window.
  return options_.offscreen ? target_.Read() : std::vector<std::uint8_t>{};
}

void GlRenderer::DrawView(const Camera& camera, const CameraView& view,
                          const std::vector<UiCanvasDraw>& canvases) {
  const Rect rect = camera.PixelRect();
  const auto x = static_cast<GLint>(std::lround(rect.x));
  const auto y = static_cast<GLint>(std::lround(rect.y));
  const auto w = static_cast<GLsizei>(std::lround(rect.width));
  const auto h = static_cast<GLsizei>(std::lround(rect.height));
  // An empty view adds nothing to the signature either, so it cannot cause a redraw.
  if (w <= 0 || h <= 0) return;
  const CameraClearFlags clear = camera.ClearFlags();
  const Color& background = camera.BackgroundColor();
  const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  const Vec3 eye = camera.GetTransform().Position();
  if (dry_) {
    for (const int value : {x, y, w, h, static_cast<int>(clear)}) signature_.AddValue(value);
    // Hashed only when it is used, so changing an unused background does not force a redraw.
    if (clear == CameraClearFlags::SolidColor) signature_.AddValue(background);
    signature_.AddValue(viewProjection);
    signature_.AddValue(eye);
  } else {
    gl_.Viewport(x, y, w, h);
    // The viewport does not limit Clear; without the scissor box, one camera's clear would wipe
    // the views of the others.
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(x, y, w, h);
    gl_.DepthMask(GL_TRUE);
    if (clear == CameraClearFlags::SolidColor) {
      gl_.ClearColor(background.r, background.g, background.b, 1);
      gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (clear == CameraClearFlags::Depth) {
      gl_.Clear(GL_DEPTH_BUFFER_BIT);
    }
  }

  // Also puts decals and blob shadows in sprites_, which wait there until the meshes are drawn and
  // have filled the depth buffer.
  for (const MeshRenderer* mesh : view.meshes) AddMesh(*mesh);
  if (dry_) {
    meshes_.Discard(signature_);
  } else {
    meshProgram_.Use();
    gl_.UniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    gl_.Uniform3fv(meshProgram_.Uniform("uLightDirection"), 1, glm::value_ptr(LIGHT_DIRECTION));
    gl_.Uniform3fv(meshProgram_.Uniform("uLightColor"), 1, glm::value_ptr(LIGHT_COLOR));
    gl_.Uniform3fv(meshProgram_.Uniform("uSkyColor"), 1, glm::value_ptr(SKY_COLOR));
    gl_.Uniform3fv(meshProgram_.Uniform("uGroundColor"), 1, glm::value_ptr(GROUND_COLOR));
    gl_.Uniform3fv(meshProgram_.Uniform("uEye"), 1, glm::value_ptr(eye));
    gl_.Enable(GL_DEPTH_TEST);
    drawCalls_ += meshes_.Flush();
  }

  for (const TextLabel3D* label : view.labels) AddLabel(*label);
  for (const ParticleEffect* effect : view.effects) AddParticles(*effect, camera);
  // The separate DrawSprites calls fix the order: decals, shadows, labels and particles go first,
  // then world canvases over them, then this camera's canvases with no depth test, so that the
  // scene cannot cover them.
  DrawSprites(sprites_, viewProjection, true);

  const int mask = camera.CullingMask();
  for (const UiCanvasDraw& canvas : canvases) {
    const bool seen = canvas.worldSpace && (mask & (1 << canvas.canvas->GetGameObject().Layer()));
    if (seen) AddCanvas(canvas);
  }
  DrawSprites(sprites_, viewProjection, true);
  for (const UiCanvasDraw& canvas : canvases)
    if (canvas.camera == &camera) AddCanvas(canvas);
  DrawSprites(sprites_, viewProjection, false);
}

void GlRenderer::AddMesh(const MeshRenderer& renderer) {
  const Mesh& mesh = renderer.GetMesh();
  const Transform& transform = renderer.GetTransform();
  const std::vector<MaterialPtr> materials = renderer.Materials();
  // Colour of the first material, white without one. It also stands in for later slots that are
  // empty.
  const Color color0 = !materials.empty() && materials[0] ? materials[0]->color : COLOR_WHITE;

  // A quad with a sprite is a decal: a shape drawn flat, blended over what is below.
  if (mesh.kind == MeshKind::Quad && !materials.empty() && materials[0] &&
      !materials[0]->texture.empty()) {
    // The corners already include the mesh size, so the matrix is used unscaled. The radius is in
    // mesh units: a 2 by 1 quad gets 0.2 * 1 = 0.2. Returning here means a decal gets neither a
    // mesh instance nor a shadow.
    const Mat4 m = transform.LocalToWorldMatrix();
    const Vec2 half{mesh.size.x * 0.5f, mesh.size.y * 0.5f};
    const std::array<Vec3, 4> corners{
        Vec3(m * Vec4(-half.x, -half.y, 0, 1)), Vec3(m * Vec4(-half.x, half.y, 0, 1)),
        Vec3(m * Vec4(half.x, half.y, 0, 1)), Vec3(m * Vec4(half.x, -half.y, 0, 1))};
    SpriteStyle style;
    style.shape = SpriteShapeOf(materials[0]->texture);
    style.parameter = CORNER_RADIUS * std::min(mesh.size.x, mesh.size.y);
    sprites_.Add(corners, color0, style, {mesh.size.x, mesh.size.y});
    return;
  }

  MeshInstance instance{};
  Mat4 model = transform.LocalToWorldMatrix();
  // Scales in the object's own space, before its rotation and position apply.
  if (MeshGeometry::ScaledBySize(mesh.kind)) model = glm::scale(model, mesh.size);
  std::copy_n(glm::value_ptr(model), 16, instance.model);
  // An instance carries exactly three colours; materials past the third are ignored.
  for (std::size_t slot = 0; slot < 3; ++slot) {
    const bool has = slot < materials.size() && materials[slot];
    CopyColor(instance.colors[slot], has ? materials[slot]->color : color0);
  }
  const float stretch = BlendStretch(renderer);
  instance.extra[0] = stretch;
  meshes_.Add(mesh, instance);

  const MeshShape* shape = mesh.shape.get();
  if (shape == nullptr || !shape->blobShadow) return;
  // Flat on the ground under the object, turned with it about the vertical only.
  const Vec3 scale = transform.LossyScale() * mesh.size;
  // The stretch is added before scaling, so the shadow grows with the mesh. A 1 by 2 blob with
  // stretch 0.5 and scale 2 covers 2 by 5, giving halves of 1 and 2.5.
  const Vec2 half =
      Vec2{shape->blobShadow->x * scale.x, (shape->blobShadow->y + stretch) * scale.z} * 0.5f;
  Vec3 forward = transform.Forward();
  forward.y = 0;
  // An object facing straight up or down has no horizontal direction left, and normalising a zero
  // vector would give NaN corners.
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : VEC3_FORWARD;
  const Vec3 right{forward.z, 0, -forward.x};
  Vec3 centre = transform.Position();
  // The parent's height is taken as the ground, so a child that hops keeps its shadow below.
  // Without a parent, the object's own height serves.
  if (const Transform* parent = transform.Parent()) centre.y = parent->Position().y;
  centre.y += SHADOW_LIFT;
  const std::array<Vec3, 4> corners{
      centre - right * half.x - forward * half.y, centre - right * half.x + forward * half.y,
      centre + right * half.x + forward * half.y, centre + right * half.x - forward * half.y};
  SpriteStyle style;
  style.shape = SpriteShape::Blob;
  sprites_.Add(corners, SHADOW_COLOR, style, half * 2.0f);
}

void GlRenderer::AddLabel(const TextLabel3D& label) {
  if (!hasFont_ || label.Text().empty()) return;
  const Mat4 m = label.GetTransform().LocalToWorldMatrix();
  // A rect around the origin, as wide as the text may grow; the layout centres in it.
  const float size = label.Size();
  // The width doubles as the wrap width: a label of size 0.5 wraps at 20 units. A size of 0 or
  // less is dropped by AddText.
  const float width = size * 40;
  const std::array<Vec3, 4> corners{
      Vec3(m * Vec4(-width / 2, -size / 2, 0, 1)), Vec3(m * Vec4(-width / 2, size / 2, 0, 1)),
      Vec3(m * Vec4(width / 2, size / 2, 0, 1)), Vec3(m * Vec4(width / 2, -size / 2, 0, 1))};
  AddText(corners, {width, size}, label.Text(), size, 0, label.GetColor(), LABEL_OUTLINE);
}

void GlRenderer::AddParticles(const ParticleEffect& effect, const Camera& camera) {
  // A member buffer reused between effects, so its memory is kept.
  particles_.clear();
  effect.Sample(particles_);
  const Transform& eye = camera.GetTransform();
  const Vec3 right = eye.Right();
  const Vec3 up = eye.Up();
  SpriteStyle style;
  style.shape = SpriteShapeOf(effect.Settings().sprite);
  for (const Particle& p : particles_) {
    const float angle = glm::radians(p.rotationDegrees);
    // Half axes of a quad that faces the camera, turned about the view direction. At 0 degrees
    // they point right and up; at 90 degrees, up and left, so positive angles turn
    // counter-clockwise on screen.
    const Vec3 a = (right * std::cos(angle) + up * std::sin(angle)) * (p.size * 0.5f);
    const Vec3 b = (up * std::cos(angle) - right * std::sin(angle)) * (p.size * 0.5f);
    sprites_.Add({p.position - a - b, p.position - a + b, p.position + a + b, p.position + a - b},
                 p.color, style, {p.size, p.size});
  }
}

// Handles images and texts; other graphics are passed over. Colour and size come from the draw
// item rather than from the graphic itself.
void GlRenderer::AddCanvas(const UiCanvasDraw& canvas) {
  for (const UiDrawItem& item : canvas.items) {
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      SpriteStyle style;
      style.shape = SpriteShapeOf(image->Sprite());
      style.parameter = CORNER_RADIUS * std::min(item.size.x, item.size.y);
      if (image->Type() == ImageType::Filled) {
        style.fillMethod = static_cast<int>(image->GetFillMethod()) + 1;
        style.fillAmount = image->FillAmount();
        // Nothing of the image is showing, so no quad is spent on it.
        if (style.fillAmount <= 0) continue;
      }
      sprites_.Add(item.corners, item.color, style, item.size);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      AddText(item.corners, item.size, text->GetText(), text->FontSize(), text->CharacterSpacing(),
              item.color, TEXT_OUTLINE);
    }
  }
}

void GlRenderer::AddText(const std::array<Vec3, 4>& corners, Vec2 size, const std::string& text,
                         float fontSize, float spacing, const Color& color, float outline) {
  // The glyph mapping below divides by both sizes, so they must be above zero.
  if (!hasFont_ || text.empty() || size.x <= 0 || size.y <= 0) return;
  SpriteStyle style;
  style.shape = SpriteShape::Text;
  style.parameter = outline;
  // Wrapped at the rect's width; text that still does not fit the rect shrinks until it does
  // (down to half its size) rather than spill over what is next to it.
  TextLayout layout = font_.Layout(text, fontSize, spacing, size.x);
  const auto overflows = [&] {
    // A 5 % tolerance, so a rect 100 wide accepts a layout up to 105 and a slight excess does not
    // shrink the text.
    return layout.size.x > size.x * 1.05f || layout.size.y > size.y * 1.05f;
  };
  // Each try lays the text out afresh, since a smaller size may wrap differently. From size 20 it
  // tries 18, 16.2, 14.58 and so on to about 10.6, at most six tries; text that still overflows
  // keeps that last layout and spills.
  for (float shrunk = fontSize * 0.9f; overflows() && shrunk >= fontSize * 0.5f; shrunk *= 0.9f)
    layout = font_.Layout(text, shrunk, spacing, size.x);
  for (const PlacedGlyph& g : layout.glyphs) {
    // The layout is centred on 0 and the rect runs 0..1, hence the half: in a rect 200 wide, x =
    // -50 becomes 0.25.
    const float u0 = 0.5f + g.min.x / size.x, u1 = 0.5f + g.max.x / size.x;
    const float v0 = 0.5f + g.min.y / size.y, v1 = 0.5f + g.max.y / size.y;
    sprites_.Add({OnRect(corners, u0, v0), OnRect(corners, u0, v1), OnRect(corners, u1, v1),
                  OnRect(corners, u1, v0)},
                 color, style, g.max - g.min, g.uv);
  }
}

void GlRenderer::DrawSprites(SpriteBatch& batch, const Mat4& viewProjection, bool depthTest) {
  if (batch.Empty()) return;
  if (dry_) {
    // The matrix and depth flag are hashed with the sprites, because the same quads look different
    // under another camera. The batch must end up empty here, as the real pass adds the same
    // sprites again.
    signature_.AddValue(viewProjection);
    signature_.AddValue(depthTest);
    batch.Discard(signature_);
    return;
  }
  if (depthTest)
    gl_.Enable(GL_DEPTH_TEST);
  else
    gl_.Disable(GL_DEPTH_TEST);
  // Blended quads test depth but do not write it; otherwise their transparent parts would hide
  // whatever is drawn behind them later.
  gl_.DepthMask(GL_FALSE);
  // Uniforms belong to a program, so they are set again for each variant the batch asks for.
  drawCalls_ += batch.Flush([&](int variant) {
    const GlProgram& program = spritePrograms_[static_cast<std::size_t>(variant)];
    program.Use();
    gl_.UniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    gl_.Uniform1i(program.Uniform("uFont"), 0);
  });
  // Restored for the next view, whose depth clear and meshes need depth writes.
  gl_.DepthMask(GL_TRUE);
}

}  // namespace engine
