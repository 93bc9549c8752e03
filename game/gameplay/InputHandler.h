#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Plane.h"
#include "engine/scene/Ray.h"
#include "engine/scene/Ref.h"
#include "game/core/events/InputEvents.h"
#include "game/gameplay/IDraggable.h"

namespace vorn {

// Lets a touch start a car: picks the car under the finger at pointer down and hands it the
// drag measured on the ground plane until it starts or the finger lifts. Any car the camera
// shows can be picked: the pick reaches as far as the camera sees, however far out the framing
// of a large board puts it.
class InputHandler final : public engine::Component {
 public:
  static constexpr int DRAGGABLE_LAYER_MASK = 64;  // layer 6 only

  // Where the ray meets the ground plane in front of its origin; (0, 0, 0) otherwise.
  [[nodiscard]] engine::Vec3 GetPoint(const engine::Ray& ray) const;

  void OnPointerDown(const PointerDownEvent& event);
  void OnPanExecuting(const PanExecutingEvent& event);
  void OnPointerUp(const PointerUpEvent& event);
  // A touch that lifted before it dragged the car it picked taps that car.
  void OnPointerTap(const PointerTapEvent& event);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] engine::Camera* MainCamera();

  engine::Ref<engine::Camera> _mainCamera;
  // The picked car; an interface of a component, checked through the component's handle.
  engine::Ref<engine::Component> activeDraggableOwner;
  IDraggable* activeDraggable = nullptr;
  engine::Vec3 firstPos{0, 0, 0};
  engine::Plane plane{engine::Vec3(0, 1, 0), engine::Vec3(0, 0, 0)};
};

}  // namespace vorn
