#pragma once

#include "engine/scene/Math.h"
#include "game/core/CustomEvent.h"
#include "game/core/EventManager.h"

namespace vorn {

// Shows the onboarding hand tapping at a point; sends itself. With `useRect` the point is an
// anchored position on the canvas, else a point of the game world.
class OnboardingShowClickEvent final : public CustomEvent {
 public:
  static void Create(engine::Vec3 worldPos, bool useRect) {
    EventManager::Send(OnboardingShowClickEvent(worldPos, useRect));
  }

  [[nodiscard]] engine::Vec3 WorldPos() const noexcept { return worldPos; }
  [[nodiscard]] bool UseRect() const noexcept { return useRect; }

 private:
  OnboardingShowClickEvent(engine::Vec3 point, bool onCanvas) noexcept
      : worldPos(point), useRect(onCanvas) {}

  engine::Vec3 worldPos;
  bool useRect;
};

// Shows the onboarding hand swiping between two points of the game world; sends itself.
class OnboardingShowSwipeEvent final : public CustomEvent {
 public:
  static void Create(engine::Vec3 worldPosFrom, engine::Vec3 worldPosTo) {
    EventManager::Send(OnboardingShowSwipeEvent(worldPosFrom, worldPosTo));
  }

  [[nodiscard]] engine::Vec3 WorldPosFrom() const noexcept { return worldPosFrom; }
  [[nodiscard]] engine::Vec3 WorldPosTo() const noexcept { return worldPosTo; }

 private:
  OnboardingShowSwipeEvent(engine::Vec3 from, engine::Vec3 to) noexcept
      : worldPosFrom(from), worldPosTo(to) {}

  engine::Vec3 worldPosFrom;
  engine::Vec3 worldPosTo;
};

}  // namespace vorn
