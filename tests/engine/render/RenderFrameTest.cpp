/*
 * Checks what a frame shows and in which order, from the scene down to the renderer.
 * RenderFrame::Collect walks the scene and builds one view per camera, with separate lists for
 * meshes, labels and particle effects. FrameLoop does the same work through the renderer held by
 * RenderSystem, and a NullRenderer counts the calls. The remaining tests cover state that the
 * drawn components keep themselves: material slots, blend shape weights and the play time of
 * particle effects. A collected frame is a snapshot, so tests collect again after changing the
 * scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Turns the mesh list into object names, so that one comparison checks both membership and order.
std::vector<std::string> Names(const std::vector<MeshRenderer*>& meshes) {
  std::vector<std::string> names;
  for (const MeshRenderer* m : meshes) names.push_back(m->GetGameObject().Name());
  return names;
}

// Creates an object with a box mesh; a null parent puts it at the top level. The object owns the
// returned renderer, so the reference must not be used after the object is destroyed.
MeshRenderer& Box(const char* name, Transform* parent) {
  return GameObject::Create(name, parent).AddComponent<MeshRenderer>(Mesh{MeshKind::Box});
}

}  // namespace

class RenderFrameTest : public EngineTest {};

TEST_F(RenderFrameTest, DrawsActiveEnabledRenderersInSceneAndSiblingOrder) {
  GameObject::Create("camera").AddComponent<Camera>();
  Transform& board = GameObject::Create("board").GetTransform();
  Box("a", &board);
  MeshRenderer& b = Box("b", &board);
  Box("b child", &b.GetTransform());
  Box("c", &board);
  // Two different ways to drop out of the frame: an inactive object here, and a disabled component
  // on an active object in the next line.
  Box("hidden", &board).GetGameObject().SetActive(false);
  Box("disabled", &board).SetEnabled(false);
  GameObject::Create("label").AddComponent<TextLabel3D>().SetText("3");

  RenderFrame frame = RenderFrame::Collect();
  ASSERT_EQ(frame.views.size(), 1u);
  // The order is depth first: "b child" follows its parent directly and comes before the parent's
  // next sibling c.
  EXPECT_EQ(Names(frame.views[0].meshes), (std::vector<std::string>{"a", "b", "b child", "c"}));
  EXPECT_EQ(frame.views[0].labels.size(), 1u);

  // The children of board are a, b, c, hidden and disabled, so index 2 is c.
  board.GetChild(2).SetAsFirstSibling();  // c draws first
  b.GetGameObject().SetActive(false);     // takes its child with it
  frame = RenderFrame::Collect();
  EXPECT_EQ(Names(frame.views[0].meshes), (std::vector<std::string>{"c", "a"}));
}

TEST_F(RenderFrameTest, EachCameraSeesTheLayersInItsMaskInDepthOrder) {
  // The UI camera is created first but has the greater depth, so the expected order of views can
  // only come from depth and not from creation.
  Camera& ui = GameObject::Create("ui camera").AddComponent<Camera>();
  ui.SetDepth(1);
  // The mask has one bit per layer: 1 << 5 shows layer 5 alone, and its complement below shows
  // every other layer. Each box therefore lands in exactly one view.
  ui.SetCullingMask(1 << 5);
  Camera& main = GameObject::Create("main camera").AddComponent<Camera>();
  main.SetCullingMask(~(1 << 5));
  Box("car", nullptr);
  Box("icon", nullptr).GetGameObject().SetLayer(5);

  const RenderFrame frame = RenderFrame::Collect();
  ASSERT_EQ(frame.views.size(), 2u);
  EXPECT_EQ(frame.views[0].camera, &main);
  EXPECT_EQ(Names(frame.views[0].meshes), (std::vector<std::string>{"car"}));
  EXPECT_EQ(frame.views[1].camera, &ui);
  EXPECT_EQ(Names(frame.views[1].meshes), (std::vector<std::string>{"icon"}));
}

TEST_F(RenderFrameTest, TheFrameLoopRendersOncePerFrameThroughTheActiveRenderer) {
  auto owned = std::make_unique<NullRenderer>();
  // The reference is taken before ownership moves to RenderSystem, since the unique_ptr is null
  // afterwards. It stays valid while RenderSystem holds this renderer.
  NullRenderer& renderer = *owned;
  RenderSystem::SetRenderer(std::move(owned));
  GameObject::Create("camera").AddComponent<Camera>();
  Box("a", nullptr);
  Box("b", nullptr);
  FrameLoop::RunFrames(3);
  EXPECT_EQ(renderer.FramesBegun(), 3);
  EXPECT_EQ(renderer.FramesEnded(), 3);
  // The count covers the last frame alone: two boxes give 2, not 6 for the three frames.
  EXPECT_EQ(renderer.LastDrawCount(), 2u);
}

TEST_F(RenderFrameTest, MaterialSlotsAreReadReplacedAndAssignedBack) {
  const MaterialPtr body = MakeMaterial("body", {0.5f, 0.5f, 0.5f, 1});
  const MaterialPtr paint = MakeMaterial("paint", {1, 1, 1, 1});
  const MaterialPtr red = MakeMaterial("red", {1, 0, 0, 1});
  MeshRenderer& car = Box("car", nullptr);
  car.SetMaterials({body, paint});

  std::vector<MaterialPtr> slots = car.Materials();
  // This changes the local copy only; the car shows the new material once the whole list is
  // assigned back.
  slots[1] = red;
  EXPECT_EQ(car.Materials()[1], paint) << "reading gives a copy";
  car.SetMaterials(slots);
  EXPECT_EQ(car.Materials(), (std::vector<MaterialPtr>{body, red}));
  // The single-material getter reads slot 0.
  EXPECT_EQ(car.GetMaterial(), body);

  // Materials are shared: a change shows on every renderer that uses it.
  MeshRenderer& other = Box("other", nullptr);
  other.SetMaterial(red);
  // Red was {1, 0, 0, 1}, so raising g gives {1, 1, 0, 1}. The change is read back through the
  // car, which shares the material from its slot 1.
  red->color.g = 1;
  EXPECT_EQ(car.Materials()[1]->color, (Color{1, 1, 0, 1}));
}

TEST_F(RenderFrameTest, BlendShapeWeightsAreKeptByIndex) {
  // The argument is the number of blend shapes, so 0 and 1 are the valid indices, and both 2 and
  // -1 throw. Weights above 100 are kept as given: 200 reads back as 200.
  auto& body = GameObject::Create("body").AddComponent<SkinnedMeshRenderer>(2);
  body.SetBlendShapeWeight(0, 200);
  EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(0), 200);
  EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(1), 0);
  EXPECT_THROW(body.SetBlendShapeWeight(2, 1), std::out_of_range);
  EXPECT_THROW((void)body.GetBlendShapeWeight(-1), std::out_of_range);
}

TEST_F(RenderFrameTest, ParticleEffectsPlayStopAndRunOut) {
  GameObject::Create("camera").AddComponent<Camera>();
  auto& burst = GameObject::Create("burst").AddComponent<ParticleEffect>();
  burst.SetDuration(0.5f);
  EXPECT_TRUE(burst.IsPlaying()) << "plays when enabled";
  EXPECT_EQ(RenderFrame::Collect().views[0].effects.size(), 1u);
  // 40 frames of 1/60 s are about 0.67 s, past the duration of 0.5 s. An effect that has run out
  // also leaves the view's list.
  FrameLoop::RunFrames(40, 1.0f / 60);
  EXPECT_FALSE(burst.IsPlaying());
  EXPECT_TRUE(RenderFrame::Collect().views[0].effects.empty());

  auto& smoke = GameObject::Create("smoke").AddComponent<ParticleEffect>();
  smoke.SetLoop(true);
  // Two seconds of play time; a looping effect goes on until it is stopped.
  FrameLoop::RunFrames(120, 1.0f / 60);
  EXPECT_TRUE(smoke.IsPlaying());
  smoke.Stop();
  EXPECT_FALSE(smoke.IsPlaying());
  EXPECT_TRUE(smoke.HasParticles()) << "particles alive stay until cleared";
  smoke.Clear();
  EXPECT_FALSE(smoke.HasParticles());
  smoke.Play();
  // Deactivating the object ends playback just as Stop does, without a call to the effect itself.
  smoke.GetGameObject().SetActive(false);
  EXPECT_FALSE(smoke.IsPlaying());
}

// The particles are a function of the play time: the same time gives the same burst, they fly
// out, fade over the last third of their life, and are gone after it.
TEST_F(RenderFrameTest, ParticleBurstsFollowThePlayTime) {
  ParticleEffect& effect = GameObject::Create("burst").AddComponent<ParticleEffect>();
  ParticleSettings settings;
  settings.count = 12;
  settings.lifetime = 0.5f;
  settings.gravity = {0, -10, 0};
  settings.colors = {COLOR_WHITE};
  effect.SetSettings(settings);
  // The duration is twice the particle lifetime, so that the empty sample at the end comes from
  // the particles' age and not from the effect having ended.
  effect.SetDuration(1);
  effect.GetTransform().SetPosition({1, 2, 3});
  effect.Play();
  std::vector<Particle> start;
  effect.Sample(start);
  ASSERT_EQ(start.size(), 12u);
  // At play time 0 every particle still sits at the emitter's position; the tolerance only absorbs
  // rounding.
  for (const Particle& p : start) EXPECT_LT(glm::distance(p.position, Vec3(1, 2, 3)), 1e-5f);

  while (effect.PlayTime() < 0.4f) FrameLoop::Step(0.05f);
  std::vector<Particle> later, again;
  // By 0.4 s the particles are in the last third of their 0.5 s life, which begins at about 0.33
  // s, so each must have started to fade. Sampling twice without a step between must give
  // identical positions.
  effect.Sample(later);
  effect.Sample(again);
  ASSERT_EQ(later.size(), 12u);
  float spread = 0;
  for (std::size_t i = 0; i < later.size(); ++i) {
    EXPECT_EQ(later[i].position, again[i].position);
    spread += glm::distance(later[i].position, Vec3(1, 2, 3));
    EXPECT_LT(later[i].color.a, 1.0f);
  }
  // The average distance is tested, not each particle's, so a single slow particle does not fail
  // the test.
  EXPECT_GT(spread / 12, 0.3f);

  while (effect.PlayTime() < 0.5f) FrameLoop::Step(0.05f);
  std::vector<Particle> gone;
  effect.Sample(gone);
  EXPECT_TRUE(gone.empty());
}
