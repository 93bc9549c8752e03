/*
 * Assembles a car from parts on a given root object. The root carries the physics body, the spline
 * and the two behaviour components; a Model child carries the skinned mesh with the roof faces and
 * question mark, and further children hold the bump bubble and a second collider. BuildCar creates
 * the visible parts and colliders first, because MatchObject and then Vehicle are handed
 * references to them. Badge, glyph, bubble and hidden materials are built once and shared by all
 * cars, while the body's colour material comes from the palette.
 */
#include "game/gameplay/CarBuilder.h"

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "game/gameplay/BoardMeshes.h"
#include "game/gameplay/ColorGlyph.h"
#include "game/gameplay/EmojiPanel.h"
#include "game/gameplay/FaceHandler.h"
#include "game/gameplay/HitReaction.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/MatchObjectsData.h"
#include "game/gameplay/UprightOnScreen.h"
#include "game/gameplay/Vehicle.h"

namespace vorn {

using engine::GameObject;
using engine::Vec3;

namespace {

// The body collider: narrower than a cell, and a little shorter than the cells it covers so
// that cars parked nose to tail do not touch.
constexpr float BODY_WIDTH = rules::Tuning::CAR_WIDTH;
constexpr float BODY_HEIGHT = rules::Tuning::CAR_WIDTH;
// Taken off the whole car, not off each cell: a car of 3 cells gets a box 3 minus this gap long.
constexpr float BODY_LENGTH_GAP = rules::Tuning::CAR_LENGTH_GAP;
// The model's blend shape lengthens it by one cell per 100.
constexpr float BLEND_WEIGHT_PER_CELL = 100;

// Roof decals lie flat on the roof, a little behind the pivot, and turn to stay upright on screen.
constexpr Vec3 ROOF_CENTRE{0, 0, -0.05f};
// Measured from the model's origin, as the faces and the question mark hang under the model; the
// bubble's height is measured from the root.
constexpr float ROOF_HEIGHT = 0.605f;
constexpr float GLYPH_BADGE_SIZE = 0.36f;
constexpr float GLYPH_SIZE = 0.25f;
constexpr float QUESTION_BADGE_SIZE = 0.4f;
constexpr float QUESTION_TEXT_SIZE = 0.34f;
constexpr float QUESTION_TEXT_LIFT = 0.005f;  // off its badge, towards the camera
constexpr engine::Color QUESTION_TEXT_COLOR{0.2f, 0.22f, 0.3f, 1};

// The bubble a bumped car shows, floating above its roof.
constexpr float BUBBLE_HEIGHT = 1.2f;
constexpr float BUBBLE_WIDTH = 1.0f;
constexpr float BUBBLE_DEPTH = 0.85f;
constexpr Vec3 BUBBLE_TEXT_OFFSET{0, 0.09f, -0.01f};
constexpr float BUBBLE_TEXT_SIZE = 0.36f;
constexpr engine::Color BUBBLE_TEXT_COLOR{0.9f, 0.2f, 0.2f, 1};

// The function-local static is made on the first call and then shared, so a change to this
// material shows on every car. The other material helpers below work the same way.
engine::MaterialPtr GlyphBadgeMaterial() {
  static const engine::MaterialPtr material =
      BoardMeshes::Paint("GlyphBadge", {0.05f, 0.06f, 0.12f, 0.45f}, "circle");
  return material;
}

// Holds one material per colour, looked up by the colour's value minus one, so value 1 reads entry
// 0. This needs ALL_MATCH_OBJECT_TYPES to list the colours in value order from 1, and a type of at
// least 1: a zero would wrap round to a huge index.
engine::MaterialPtr GlyphMaterial(MatchObjectType type) {
  static const std::vector<engine::MaterialPtr> materials = [] {
    std::vector<engine::MaterialPtr> all;
    for (const MatchObjectType t : ALL_MATCH_OBJECT_TYPES)
      all.push_back(BoardMeshes::Paint("Glyph", {1, 1, 1, 0.95f},
                                       std::string(ColorGlyph::SpriteOf(t)).c_str()));
    return all;
  }();
  return materials[static_cast<std::size_t>(type) - 1];
}

engine::MaterialPtr QuestionBadgeMaterial() {
  static const engine::MaterialPtr material =
      BoardMeshes::Paint("QuestionBadge", {0.96f, 0.96f, 0.98f, 1}, "circle");
  return material;
}

engine::MaterialPtr BubbleMaterial() {
  static const engine::MaterialPtr material =
      BoardMeshes::Paint("Bubble", {1, 1, 1, 0.96f}, "bubble");
  return material;
}

engine::MaterialPtr HideMaterial() {
  static const engine::MaterialPtr material =
      engine::MakeMaterial("Hidden", engine::Color{0.55f, 0.55f, 0.55f, 1});
  return material;
}

// The tilt belongs on the badge and not on the parent that UprightOnScreen sits on, so turning the
// parent upright leaves the badge lying flat.
void OnRoof(engine::Transform& transform) {
  transform.SetLocalPosition({0, ROOF_HEIGHT, 0});
  transform.SetLocalRotation(engine::QuatFromEuler({90, 0, 0}));
}

// The offset is in the parent's space: under a badge tilted by OnRoof, local -z points up, away
// from the roof.
engine::TextLabel3D& AddLabel(GameObject& parent, const Vec3& offset, const char* text, float size,
                              const engine::Color& color) {
  GameObject& object = GameObject::Create("Text", &parent.GetTransform());
  object.GetTransform().SetLocalPosition(offset);
  auto& label = object.AddComponent<engine::TextLabel3D>();
  label.SetText(text);
  label.SetSize(size);
  label.SetColor(color);
  return label;
}

// One face per colour value (1 to 7): the colour's glyph on a dark badge; index 0 is the plain
// face no colour uses.
FaceHandler& BuildFaces(engine::Transform& model) {
  GameObject& face = GameObject::Create("Face", &model);
  face.GetTransform().SetLocalPosition(ROOF_CENTRE);
  face.AddComponent<UprightOnScreen>();
  std::vector<engine::Ref<GameObject>> faces;
  // Runs from 0 to the highest colour value, so a face's place in the list equals its colour's
  // value. Face 0 must be added too, though it has nothing to draw, or every colour would shift by
  // one.
  for (int i = 0; i <= static_cast<int>(MatchObjectType::DarkBlue); ++i) {
    GameObject& badge = GameObject::Create("Face" + std::to_string(i), &face.GetTransform());
    OnRoof(badge.GetTransform());
    if (i > 0) {
      badge.AddComponent<engine::MeshRenderer>(
          BoardMeshes::Decal(GLYPH_BADGE_SIZE, GLYPH_BADGE_SIZE),
          std::vector{GlyphBadgeMaterial()});
      GameObject& glyph = GameObject::Create("Glyph", &badge.GetTransform());
      glyph.AddComponent<engine::MeshRenderer>(
          BoardMeshes::Decal(GLYPH_SIZE, GLYPH_SIZE),
          std::vector{GlyphMaterial(static_cast<MatchObjectType>(i))});
      // ColorGlyph switches the renderers it finds on this object and below when it is enabled, so
      // the badge's and the glyph's renderers are added before it.
      badge.AddComponent<ColorGlyph>();
    }
    faces.emplace_back(badge);
  }
  return face.AddComponent<FaceHandler>(std::move(faces));
}

// The question mark a hidden car shows instead of its colour; off until the car is hidden.
GameObject& BuildQuestionMark(engine::Transform& model) {
  GameObject& question = GameObject::Create("QuestionMark", &model);
  question.GetTransform().SetLocalPosition(ROOF_CENTRE);
  question.AddComponent<UprightOnScreen>();
  GameObject& badge = GameObject::Create("Badge", &question.GetTransform());
  OnRoof(badge.GetTransform());
  badge.AddComponent<engine::MeshRenderer>(
      BoardMeshes::Decal(QUESTION_BADGE_SIZE, QUESTION_BADGE_SIZE),
      std::vector{QuestionBadgeMaterial()});
  AddLabel(badge, {0, 0, -QUESTION_TEXT_LIFT}, "?", QUESTION_TEXT_SIZE, QUESTION_TEXT_COLOR);
  // Switched off only once its parts are in place; BuildCar passes it to MatchObject together with
  // the hidden flag.
  question.SetActive(false);
  return question;
}

// Hangs on the root and not on the model, so turning or moving the model alone leaves the bubble
// where it is. It starts inactive, but the returned panel can already be handed to Vehicle.
EmojiPanel& BuildBumpBubble(GameObject& root) {
  GameObject& bubble = GameObject::Create("EmojiPanel", &root.GetTransform());
  bubble.GetTransform().SetLocalPosition({0, BUBBLE_HEIGHT, 0});
  bubble.AddComponent<engine::MeshRenderer>(BoardMeshes::Decal(BUBBLE_WIDTH, BUBBLE_DEPTH),
                                            std::vector{BubbleMaterial()});
  AddLabel(bubble, BUBBLE_TEXT_OFFSET, "#@!", BUBBLE_TEXT_SIZE, BUBBLE_TEXT_COLOR);
  EmojiPanel& panel = bubble.AddComponent<EmojiPanel>();
  bubble.SetActive(false);
  return panel;
}

}  // namespace

// Expects a root without these components yet and a length of at least 1. The palette must not be
// null, as it is read at once for the body's material, and it is also passed on to MatchObject.
// The returned component belongs to the root.
MatchObject& BuildCar(GameObject& root, int length, MatchObjectType color, bool hidden,
                      const std::shared_ptr<const MatchObjectsData>& palette,
                      const BoardSettings& settings) {
  const float cells = static_cast<float>(length);
  root.SetLayer(BoardLayers::CAR);
  root.AddComponent<engine::RigidBody>();
  // One cell is one unit long here, so the length in cells serves directly as the box's length.
  engine::BoxCollider& body = root.AddComponent<engine::BoxCollider>(
      Vec3{BODY_WIDTH, BODY_HEIGHT, cells - BODY_LENGTH_GAP});
  root.AddComponent<engine::Spline>().SetType(engine::SplineType::Smooth);

  GameObject& modelObject = GameObject::Create("Model", &root.GetTransform());
  auto& skinned = modelObject.AddComponent<engine::SkinnedMeshRenderer>(
      1, BoardMeshes::Car(),
      std::vector<engine::MaterialPtr>{palette->GetMatchObjectMaterial(color)});
  // The unstretched model is one cell long, so only the cells beyond the first add weight: length
  // 1 gives 0, length 3 gives 200.
  skinned.SetBlendShapeWeight(0, (cells - 1) * BLEND_WEIGHT_PER_CELL);
  engine::Transform& model = modelObject.GetTransform();
  FaceHandler& faceHandler = BuildFaces(model);
  GameObject& question = BuildQuestionMark(model);
  EmojiPanel& emojiPanel = BuildBumpBubble(root);

  GameObject& way = GameObject::Create("Way", &root.GetTransform());
  way.SetLayer(BoardLayers::WAY);
  // Starts at the body's size but sits on its own layer, so physics queries can tell it from the
  // car itself.
  engine::BoxCollider& wayCollider = way.AddComponent<engine::BoxCollider>(body.Size());

  MatchObject& match = root.AddComponent<MatchObject>(
      MatchObject::Parts{skinned, faceHandler.GetGameObject(), question, HideMaterial(), 0, palette,
                         faceHandler},
      color, hidden);
  Vehicle::Settings tuning;
  tuning.dragActivateDistance = settings.dragActivateDistance;
  tuning.vehicleSize = cells;
  tuning.insideLayerMask = BoardLayers::INSIDE;
  tuning.outsideLayerMask = BoardLayers::OUTSIDE;
  tuning.hitRotateEase = HitReaction::DefaultEase();
  // Added last, since its parts include the MatchObject made just above; the tuning is moved in
  // and must not be read afterwards.
  root.AddComponent<Vehicle>(Vehicle::Parts{model, skinned, body, wayCollider, match, emojiPanel},
                             std::move(tuning));
  return match;
}

}  // namespace vorn
