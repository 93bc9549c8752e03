/*
 * Paints a car in its colour, or hides that colour, and flips the flags by which the slot bar
 * tracks it. ChangeType is the path for recolouring: it stores the colour, sets the face, then
 * paints the palette's material, or hands over to HideType while hideType is set. Both ways of
 * painting end in PaintSlot, which replaces one entry of the renderer's materials.
 */
#include "game/gameplay/MatchObject.h"

#include "game/gameplay/FaceHandler.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/gameplay/Vehicle.h"

namespace vorn {

MatchObject::MatchObject(Parts parts, MatchObjectType type, bool hide)
    : hideMaterial(std::move(parts.hideMaterial)),
      m_renderer(parts.renderer),
      faceParent(parts.faceParent),
      questionMarkParent(parts.questionMarkParent),
      faceHandler(parts.faceHandler),
      materialIndex(parts.materialIndex),
      matchObjectsData(std::move(parts.palette)),
      matchObjectType(type),
      hideType(hide) {}

void MatchObject::OnCreate() {
  if (FaceHandler* faces = faceHandler.Get()) faces->SetFace(static_cast<int>(matchObjectType));
}

Vehicle* MatchObject::GetVehicle() {
  // Looked up on first use and then kept; a lookup that finds nothing is tried again at the next
  // call.
  if (!_vehicleBase) _vehicleBase = GetComponent<Vehicle>();
  return _vehicleBase.Get();
}

void MatchObject::StartMovingToSlot(float /*objectMoveDuration*/) {
  if (!isFree) return;
  isFree = false;
  if (Vehicle* vehicle = GetVehicle()) vehicle->ChangeMovementState(MovementState::OnSlot);
}

void MatchObject::Deactivate() { GetGameObject().SetActive(false); }

void MatchObject::PaintSlot(const engine::MaterialPtr& material) {
  engine::MeshRenderer* renderer = m_renderer.Get();
  if (renderer == nullptr) return;
  std::vector<engine::MaterialPtr> materials = renderer->Materials();
  // With two materials the valid indexes are 0 and 1; for any other the renderer keeps its list
  // unchanged.
  if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size())) {
    engine::Log::Error("MatchObject: material slot " + std::to_string(materialIndex) +
                       " does not exist on the body renderer");
    return;
  }
  materials[static_cast<std::size_t>(materialIndex)] = material;
  // The list is a local copy, so the new entry reaches the renderer only through this call.
  renderer->SetMaterials(std::move(materials));
}

void MatchObject::ChangeType(MatchObjectType type) {
  matchObjectType = type;
  // The face carries the colour's roof glyph: a car recoloured after it was built (a pipe's)
  // must not keep its template colour's glyph.
  if (FaceHandler* faces = faceHandler.Get()) faces->SetFace(static_cast<int>(type));
  if (hideType) {
    HideType();
    return;
  }
  engine::MaterialPtr material =
      matchObjectsData ? matchObjectsData->GetMatchObjectMaterial(type) : nullptr;
  if (!material) {
    // A palette without the colour is an authoring error; the body keeps its paint.
    engine::Log::Error("MatchObject: the palette has no material for " + std::string(NameOf(type)));
    return;
  }
  PaintSlot(material);
}

void MatchObject::HideType() {
  PaintSlot(hideMaterial);
  if (faceParent) faceParent->SetActive(false);
  if (questionMarkParent) questionMarkParent->SetActive(true);
}

void MatchObject::ShowType() {
  // Cleared before ChangeType runs, which would otherwise take its hiding branch and paint
  // hideMaterial again.
  hideType = false;
  // The saved set goes back first, so entries other than materialIndex are restored too;
  // ChangeType then repaints its one entry on top.
  if (!defaultMaterials.empty())
    if (engine::MeshRenderer* renderer = m_renderer.Get()) renderer->SetMaterials(defaultMaterials);
  ChangeType(matchObjectType);
  if (faceParent) faceParent->SetActive(true);
  if (questionMarkParent) questionMarkParent->SetActive(false);
}

void MatchObject::HideTypeChange(bool hide) {
  if (hide)
    HideType();
  else
    ShowType();
}

void MatchObject::SetDefaultMaterials() {
  if (engine::MeshRenderer* renderer = m_renderer.Get()) defaultMaterials = renderer->Materials();
}

}  // namespace vorn
