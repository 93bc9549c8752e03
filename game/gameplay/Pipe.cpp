/*
 * Feeds queued cars onto the board one at a time as their release comes due. Release raises a
 * counter, and OnFixedUpdate starts a pump once released exceeds emitted and no car is at the
 * mouth. The end of the pump tween creates the car, drops its colour from the queue and lets the
 * checks resume. TakeBack reverses the last release, whether its car has come out or not.
 */
#include "game/gameplay/Pipe.h"

#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/HitReaction.h"
#include "game/gameplay/MatchObject.h"

namespace vorn {

Pipe::Pipe(std::string pipeId, std::vector<MatchObjectType> queue, Parts parts, Settings settings)
    : LevelElementBase(LevelElementType::Pipe),
      id(std::move(pipeId)),
      matchObjectTypes(std::move(queue)),
      countText(parts.countText),
      spawnPoint(parts.spawnPoint),
      scaleDuration(settings.scaleDuration),
      scaleUpEase(std::move(settings.scaleUpEase)),
      turnParent(parts.turnParent),
      model(parts.model),
      hitRotateEase(std::move(settings.hitRotateEase)),
      matchObjectPrefab(std::move(parts.matchObjectPrefab)),
      insideLayerMask(settings.insideLayerMask),
      boxcastSize(settings.boxcastSize),
      block(parts.block),
      nextColours(std::move(parts.nextColours)),
      palette(std::move(parts.palette)) {}

void Pipe::OnCreate() { ShowQueue(); }

// check starts out false, so OnFixedUpdate does nothing until this call sets it.
void Pipe::OnEnable() { ActivateBlock(false); }

// The pump tween carries this pipe as its id, so it ends here along with the pipe.
void Pipe::OnDestroy() { engine::Tweens::KillById(this); }

void Pipe::OnFixedUpdate() {
  // The tests run from cheap to costly: the physics query is made only while a car is owed.
  if (check && Owes() && IsAreaAvailable()) NeigborDestroyAction();
}

bool Pipe::IsAreaAvailable() {
  if (!spawnPoint) return false;
  engine::Physics::OverlapBox(spawnPoint->Position(), boxcastSize, spawnPoint->Rotation(),
                              insideLayerMask, overlaps);
  for (engine::BoxCollider* collider : overlaps) {
    // Only a body that carries a MatchObject blocks the mouth; colliders without a body, or on
    // other objects, are ignored.
    engine::RigidBody* body = collider->AttachedRigidBody();
    if (body != nullptr && body->GetComponent<MatchObject>() != nullptr) return false;
  }
  return true;
}

void Pipe::NeigborDestroyAction() {
  if (matchObjectTypes.empty()) return;
  // Also clears check, so OnFixedUpdate cannot start a second pump while this one runs.
  ActivateBlock(true);
  engine::Tweens::KillById(this);
  engine::Transform* modelTransform = model.Get();
  if (modelTransform == nullptr) return;
  // A pump cut short leaves the model partly scaled; the next one has to start from full size.
  modelTransform->SetLocalScale({1, 1, 1});
  engine::Tweens::Scale(*modelTransform, PUMP_SCALE, scaleDuration)
      .SetEase(scaleUpEase)
      .SetId(this)
      .OnComplete([self = engine::Ref<Pipe>(this)] {
        Pipe* pipe = self.Get();
        // The queue is tested again because it may have changed during the tween, and front()
        // needs an entry.
        if (pipe == nullptr || pipe->matchObjectTypes.empty()) return;
        pipe->CreateMatchObject(pipe->matchObjectTypes.front());
        pipe->matchObjectTypes.erase(pipe->matchObjectTypes.begin());
        pipe->ShowQueue();
        pipe->ActivateBlock(false);
      });
}

void Pipe::CreateMatchObject(MatchObjectType type) {
  if (!matchObjectPrefab.IsValid() || !spawnPoint) return;
  // The car becomes a sibling of the pipe, which is where EmittedCar searches for it.
  engine::GameObject* parent = GetGameObject().Parent();
  MatchObject& car = matchObjectPrefab.Instantiate<MatchObject>(
      spawnPoint->Position(), spawnPoint->Rotation(),
      parent != nullptr ? &parent->GetTransform() : nullptr);
  ++emitted;
  // The count has been raised already, so numbering starts at 1: a pipe with id "p" names its
  // first car "p.1".
  car.GetGameObject().SetName(id + "." + std::to_string(emitted));
  engine::Transform& transform = car.GetTransform();
  transform.SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(transform, 1, GROW_SECONDS).SetEase(engine::Ease::OutBack);
  car.ChangeType(type);
}

// Searches the pipe's siblings by name. A car moved under another parent, as the slot bar does
// when it takes one, is not found and gives null.
engine::GameObject* Pipe::EmittedCar(int k) const {
  const engine::GameObject* parent = GetGameObject().Parent();
  if (parent == nullptr) return nullptr;
  const std::string name = id + "." + std::to_string(k);
  for (const auto& child : parent->Children())
    if (child->Name() == name) return child.get();
  return nullptr;
}

engine::GameObject* Pipe::TakeBack(MatchObjectType color) {
  if (released == 0) return nullptr;
  --released;
  // With 3 released and 2 emitted, released drops to 2 and the queue stays as it is, since a
  // colour leaves it only when its car comes out. With 2 and 2, released drops to 1, so car 2 is
  // looked up and its colour returns to the front.
  if (released >= emitted) return nullptr;  // it had not come out yet
  engine::GameObject* car = EmittedCar(emitted);
  --emitted;
  matchObjectTypes.insert(matchObjectTypes.begin(), color);
  ShowQueue();
  return car;
}

void Pipe::ShowQueue() {
  if (countText) countText->SetText(std::to_string(matchObjectTypes.size()));
  for (std::size_t i = 0; i < nextColours.size(); ++i) {
    engine::MeshRenderer* tile = nextColours[i].Get();
    if (tile == nullptr) continue;
    // Tile i stands for queue entry i: with four tiles and two cars left, tiles 2 and 3 are
    // switched off.
    const bool shown = i < matchObjectTypes.size() && palette != nullptr;
    tile->GetGameObject().SetActive(shown);
    if (shown) tile->SetMaterial(palette->GetMatchObjectMaterial(matchObjectTypes[i]));
  }
}

void Pipe::ActivateBlock(bool active) {
  check = !active;
  if (block) block->SetActive(active);
}

void Pipe::HitAnimation(const engine::Vec3& hitDirection) {
  if (engine::Transform* modelTransform = model.Get())
    HitReaction::Play(*modelTransform, *modelTransform, hitDirection, HIT_ANGLE, hitRotateEase,
                      false);
}

void Pipe::TurnUp() {
  if (turnParent) turnParent->SetLocalEulerAngles({0, 180, 0});
}
void Pipe::TurnDown() {
  if (turnParent) turnParent->SetLocalEulerAngles({0, 0, 0});
}
void Pipe::TurnRigth() {
  if (turnParent) turnParent->SetLocalEulerAngles({0, -90, 0});
}
void Pipe::TurnLeft() {
  if (turnParent) turnParent->SetLocalEulerAngles({0, 90, 0});
}

}  // namespace vorn
