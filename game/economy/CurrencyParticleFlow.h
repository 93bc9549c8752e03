#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Math.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace vorn {

// One icon flight to a HUD counter: `count` icons pop up at the start point, scatter for a
// moment, fly to the counter's icon, which punches when they land, and the completion callback
// gets `currencyAmount`. The flight runs on the shared routines, so it outlives whatever
// started it; if the icons' parent goes away mid-flight the icons go with it and the flight
// still punches the target and completes.
//
// Timeline for `time` t: 0.1 s appearance, 0.2 s scatter, then the flight over the rest.
class CurrencyParticleFlow {
 public:
  using Completion = std::function<void(std::optional<double>)>;

  static constexpr float APPEAR_SECONDS = 0.1f;
  static constexpr float SCATTER_SECONDS = 0.2f;
  static constexpr float MAX_SCATTER_DISTANCE = 50;
  static constexpr float PUNCH_SECONDS = 0.3f;
  static constexpr float SETTLE_SECONDS = 0.1f;
  static constexpr engine::Vec3 PUNCH{1.25f, 1.25f, 1.25f};
  static constexpr int PUNCH_VIBRATO = 4;

  CurrencyParticleFlow(float seconds, float scaleAtStart, float scatter, int icons = 1,
                       std::optional<double> reward = std::nullopt)
      : time(seconds),
        startScale(scaleAtStart),
        randomizePosition(scatter),
        count(icons),
        currencyAmount(reward) {}

  // From a UI element: it goes last among its siblings first, then its world position is the
  // start point.
  void MoveFromTo(std::string sprite, engine::RectTransform& from, engine::RectTransform& to,
                  engine::Transform& parent, Completion onComplete = {});
  // From a point of the board, carried onto the UI through the screen.
  void MoveFromTo(std::string sprite, const engine::Vec3& fromWorldPosition,
                  engine::RectTransform& to, engine::Transform& parent, Completion onComplete = {});

 private:
  void Start(std::string sprite, const engine::Vec3& start, engine::RectTransform& to,
             engine::Transform& parent, Completion onComplete);

  float time;
  float startScale;
  float randomizePosition;
  int count;
  std::optional<double> currencyAmount;
};

}  // namespace vorn
