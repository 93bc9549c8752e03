/*
 * Turns the loaded scenes into per-camera draw lists in a single walk. Collect creates one view
 * per camera first, then Visit recurses from each root and appends to the views, so the order of
 * the walk becomes the draw order.
 */
#include "engine/render/RenderFrame.h"

#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

void Visit(const GameObject& object, std::vector<CameraView>& views) {
  // Returning here also skips the whole subtree below an inactive object.
  if (!object.ActiveInHierarchy()) return;
  // Layer 3 gives 8, which a culling mask of 12 includes and a mask of 4 does not.
  const int layerBit = 1 << object.Layer();
  for (const auto& component : object.Components()) {
    if (!component->Enabled() || component->IsDestroyRequested()) continue;
    Component* c = component.get();
    auto* mesh = ComponentCast<MeshRenderer>(*c);
    // At most one of the three pointers is set, so later casts are skipped once one matches.
    auto* label = mesh ? nullptr : ComponentCast<TextLabel3D>(*c);
    auto* effect = (mesh || label) ? nullptr : ComponentCast<ParticleEffect>(*c);
    if (effect && !effect->HasParticles()) effect = nullptr;
    if (!mesh && !label && !effect) continue;
    for (CameraView& view : views) {
      if ((view.camera->CullingMask() & layerBit) == 0) continue;
      if (mesh) view.meshes.push_back(mesh);
      if (label) view.labels.push_back(label);
      if (effect) view.effects.push_back(effect);
    }
  }
  for (const auto& child : object.Children()) Visit(*child, views);
}

}  // namespace

RenderFrame RenderFrame::Collect() {
  RenderFrame frame;
  frame.frameCount = Time::FrameCount();
  for (Camera* camera : Camera::AllCameras()) frame.views.push_back(CameraView{camera, {}, {}, {}});
  // Without cameras the walk is skipped, but frameCount is still set.
  if (frame.views.empty()) return frame;
  SceneManager::ForEachRoot([&](GameObject& root) { Visit(root, frame.views); });
  return frame;
}

}  // namespace engine
