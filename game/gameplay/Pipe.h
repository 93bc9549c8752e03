#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "game/gameplay/IObstacle.h"
#include "game/gameplay/LevelElementBase.h"
#include "game/gameplay/MatchObjectsData.h"
#include "game/rules/MatchObjectType.h"
#include "game/rules/Tuning.h"

namespace vorn {

// A car dispenser: it pumps and pushes out a one-cell car of the next colour in its queue when the
// board's rules have released one and the spot at its mouth holds no car. Cars driving into it
// bump.
class Pipe final : public LevelElementBase, public IObstacle {
 public:
  struct Parts {
    engine::Ref<engine::TextLabel3D> countText;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Transform> turnParent;
    engine::Ref<engine::Transform> model;
    engine::Ref<engine::GameObject> block;
    engine::Template matchObjectPrefab;  // root: MatchObject
    // Tiles on top showing the colours of the next cars in the queue, the next one first.
    std::vector<engine::Ref<engine::MeshRenderer>> nextColours;
    std::shared_ptr<const MatchObjectsData> palette;
  };
  struct Settings {
    float scaleDuration = 0.3f;
    engine::AnimationCurve scaleUpEase;
    engine::AnimationCurve hitRotateEase;
    engine::LayerMask insideLayerMask = engine::ALL_LAYERS;
    engine::Vec3 boxcastSize{rules::Tuning::AREA_HALF};
  };

  static constexpr float HIT_ANGLE = 5;
  static constexpr float PUMP_SCALE = 1.2f;
  // Time a new car takes to grow from zero to full size, separate from scaleDuration, which times
  // the pump before it.
  static constexpr float GROW_SECONDS = 0.2f;

  Pipe(std::string id, std::vector<MatchObjectType> queue, Parts parts, Settings settings);

  // Starts one pump without testing the mouth itself; OnFixedUpdate does that before calling it.
  // An empty queue makes it do nothing.
  void NeigborDestroyAction() override;
  [[nodiscard]] ObstacleType GetObstacleType() const override { return ObstacleType::Stopper; }
  void HitAnimation(const engine::Vec3& hitDirection) override;

  [[nodiscard]] const std::vector<MatchObjectType>& Queue() const noexcept {
    return matchObjectTypes;
  }
  [[nodiscard]] bool IsChecking() const noexcept { return check; }
  // The rules have pushed out one more car: it comes out once the mouth is clear.
  void Release() noexcept { ++released; }
  // A released car has still to come out.
  [[nodiscard]] bool Owes() const noexcept { return released > emitted; }
  [[nodiscard]] int Released() const noexcept { return released; }
  // Undo: the last released car goes back into the queue; returns the car to remove from the
  // board when it had come out already.
  engine::GameObject* TakeBack(MatchObjectType color);
  // Cars emitted so far; the k-th is named "<id>.<k>".
  [[nodiscard]] int EmittedCount() const noexcept { return emitted; }

  // Orientation presets of the mouth.
  void TurnUp();
  void TurnDown();
  void TurnRigth();
  void TurnLeft();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFixedUpdate() override;
  void OnDestroy() override;

 private:
  // The count of cars inside and the colours of the next ones.
  void ShowQueue();
  void ActivateBlock(bool active);
  [[nodiscard]] bool IsAreaAvailable();
  void CreateMatchObject(MatchObjectType type);
  [[nodiscard]] engine::GameObject* EmittedCar(int k) const;

  std::string id;
  std::vector<MatchObjectType> matchObjectTypes;
  engine::Ref<engine::TextLabel3D> countText;
  engine::Ref<engine::Transform> spawnPoint;
  float scaleDuration;
  engine::AnimationCurve scaleUpEase;
  engine::Ref<engine::Transform> turnParent;
  engine::Ref<engine::Transform> model;
  engine::AnimationCurve hitRotateEase;
  engine::Template matchObjectPrefab;
  engine::LayerMask insideLayerMask;
  engine::Vec3 boxcastSize;
  bool check = false;
  engine::Ref<engine::GameObject> block;
  int emitted = 0;
  int released = 0;
  std::vector<engine::BoxCollider*> overlaps;
  std::vector<engine::Ref<engine::MeshRenderer>> nextColours;
  std::shared_ptr<const MatchObjectsData> palette;
};

}  // namespace vorn
