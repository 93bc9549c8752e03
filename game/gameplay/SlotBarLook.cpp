/*
 * Builds the bar's tray around the handler's slot transforms and makes the template for the merge
 * effect. Build removes the trays it finds by name under the bar, sizes a new one from the slot
 * count and lays a bay mark at each slot's world position, so it has to run again whenever slots
 * are added or moved. MergeBurst returns a template whose builder puts a confetti effect on the
 * root and a star effect on a child object.
 */
#include "game/gameplay/SlotBarLook.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/BoardMeshes.h"
#include "game/gameplay/SlotsHandler.h"

namespace vorn {
namespace {

using engine::Color;
using engine::Vec3;

constexpr Color TRAY{0.17f, 0.21f, 0.34f, 1};
constexpr Color BAY{0.3f, 0.37f, 0.55f, 1};
constexpr float BAY_LIFT = 0.004f;
const std::vector<Color> CONFETTI{{1.0f, 0.3f, 0.35f, 1}, {0.3f, 0.75f, 1.0f, 1},
                                  {1.0f, 0.85f, 0.2f, 1}, {0.45f, 0.9f, 0.4f, 1},
                                  {0.8f, 0.45f, 1.0f, 1}, {1, 1, 1, 1}};

// Build both names the tray and finds the old one by this string, so the two uses must stay the
// same.
constexpr const char* TRAY_NAME = "Tray";

}  // namespace

void SlotBarLook::Build(engine::GameObject& bar, const SlotsHandler& slots) {
  const std::vector<engine::Ref<engine::Transform>>& places = slots.Slots();
  // Without slots this returns before the clean-up, so a tray that already exists stays.
  if (places.empty()) return;
  std::vector<engine::GameObject*> old;
  for (int i = 0; i < bar.GetTransform().ChildCount(); ++i)
    if (engine::GameObject& child = bar.GetTransform().GetChild(i).GetGameObject();
        child.Name() == TRAY_NAME)
      old.push_back(&child);
  // Trays are collected first and destroyed afterwards, because destroying them inside the loop
  // could change the child list its indexes run over.
  for (engine::GameObject* tray : old) engine::Object::DestroyImmediate(tray);
  engine::GameObject& tray = engine::GameObject::Create(TRAY_NAME, &bar.GetTransform());
  // One unit for each slot plus 0.3 over the whole length: seven slots give 7.3.
  const float length = static_cast<float>(places.size()) + 0.3f;
  tray.GetTransform().SetLocalPosition({0, -0.08f, 0});
  tray.AddComponent<engine::MeshRenderer>(BoardMeshes::Slab(length, 1.3f, 0.16f, 0.3f),
                                          std::vector{BoardMeshes::Paint("Tray", TRAY)});
  const engine::MaterialPtr bay =
      BoardMeshes::Paint("SlotBay", BAY, std::string(engine::sprites::ROUNDED_RECT).c_str());
  for (const engine::Ref<engine::Transform>& place : places) {
    // An empty slot reference gets no bay, though it still counts towards the tray's length.
    if (!place) continue;
    engine::GameObject& mark = engine::GameObject::Create("Bay", &tray.GetTransform());
    // Set in world space, so the tray's own offset of -0.08 does not pull the bays below their
    // slots.
    mark.GetTransform().SetPosition(place->Position() + Vec3{0, BAY_LIFT, 0});
    mark.GetTransform().SetRotation(engine::QuatFromEuler({90, 0, 0}));
    mark.AddComponent<engine::MeshRenderer>(BoardMeshes::Decal(0.88f, 1.08f), std::vector{bay});
  }
}

engine::Template SlotBarLook::MergeBurst() {
  return engine::Template::Of<engine::ParticleEffect>(
      "MergeBurst", [](engine::GameObject& root) -> engine::ParticleEffect& {
        engine::ParticleSettings confetti;
        confetti.count = 48;
        confetti.lifetime = 1.0f;
        confetti.speed = 6;
        confetti.spreadDegrees = 55;
        confetti.gravity = {0, -10, 0};
        confetti.size = 0.26f;
        confetti.endSize = 0.16f;
        confetti.colors = CONFETTI;
        confetti.sprite = engine::sprites::SQUARE;
        confetti.seed = 7;
        auto& effect = root.AddComponent<engine::ParticleEffect>();
        effect.SetSettings(confetti);
        effect.SetDuration(confetti.lifetime);

        // Copied after the confetti is filled in: lifetime, spread and gravity carry over, and
        // only the fields set below differ. A later change to confetti would not reach the stars.
        engine::ParticleSettings stars = confetti;
        stars.count = 16;
        stars.speed = 4.5f;
        stars.size = 0.45f;
        stars.endSize = 0.1f;
        stars.colors = {{1.0f, 0.86f, 0.25f, 1}};
        stars.sprite = engine::sprites::STAR;
        stars.seed = 11;
        engine::GameObject& starObject = engine::GameObject::Create("Stars", &root.GetTransform());
        auto& starEffect = starObject.AddComponent<engine::ParticleEffect>();
        starEffect.SetSettings(stars);
        starEffect.SetDuration(stars.lifetime);
        return effect;
      });
}

}  // namespace vorn
