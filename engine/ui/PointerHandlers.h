#pragma once
#include "engine/scene/Math.h"

namespace engine {

class GameObject;

// What a UI pointer notification carries. Positions are screen pixels.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0, 0};
  // Where the pointer went down.
  Vec2 pressPosition{0, 0};
  // The object the pointer is over now (the hit graphic's), or null.
  GameObject* hovered = nullptr;
};

// Components implement these to hear about pointers on their UI element. A notification goes
// to the nearest object, from the hit graphic's up through its parents, that has an active
// and enabled handler of that kind, and to every such handler on that object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Goes to the object chosen at pointer down, wherever the pointer is lifted.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// After the up, when the pointer is lifted over the same click handler it went down on.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace engine
