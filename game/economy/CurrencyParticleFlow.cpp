/*
 * Animates icons from a start point to a target as one coroutine that creates them, scatters them,
 * sends them off, then punches the target and cleans up. Both public entry points reduce their
 * source to a UI world position and hand it to a common start, which copies the settings into the
 * coroutine. Scene objects can vanish during its waits, so it holds them as Refs and resolves them
 * again after each wait.
 */
#include "game/economy/CurrencyParticleFlow.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/routine/SharedRoutines.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CameraSystem.h"
#include "game/core/Vorn.h"

namespace vorn {

namespace {

// The coroutine's own copy of the flight settings, independent of the object that launched it.
struct Flight {
  // Begins as the full duration and shrinks as phases are waited out, so it holds the time left.
  float time;
  float startScale;
  // A fraction of the scatter distance, not a length.
  float randomizePosition;
  int count;
  // Passed untouched to the completion; empty when the flight carries no amount.
  std::optional<double> currencyAmount;
};

// Parameters are taken by value because a coroutine stores them in its frame; a reference could
// dangle once the launching call returns.
engine::Routine Fly(Flight flight, std::string sprite, engine::Vec3 start,
                    engine::Ref<engine::RectTransform> to, engine::Ref<engine::Transform> parent,
                    CurrencyParticleFlow::Completion onComplete) {
  std::vector<engine::Ref<engine::Transform>> icons;
  // Used when the parent is gone or no canvas lies above it.
  float planeDistance = engine::Canvas::DEFAULT_PLANE_DISTANCE;
  if (engine::Transform* under = parent.Get()) {
    engine::Canvas* canvas = under->GetGameObject().GetComponentInParent<engine::Canvas>();
    if (canvas != nullptr) planeDistance = canvas->PlaneDistance();
    const engine::Vec3 canvasPosition =
        canvas != nullptr ? canvas->GetTransform().Position() : under->Position();
    for (int i = 0; i < flight.count; ++i) {
      engine::RectTransform& rect = engine::RectTransform::Create("CurrencyParticle");
      engine::Transform& icon = rect.GetTransform();
      icon.SetPosition(canvasPosition);
      icon.SetParent(under, true);
      icon.SetPosition(start);
      // Setting the world position can leave a depth relative to the parent; zeroing z flattens
      // the icon onto the parent's plane and keeps its x and y.
      engine::Vec3 anchored = rect.AnchoredPosition3D();
      anchored.z = 0;
      rect.SetAnchoredPosition3D(anchored);
      engine::Image& image = rect.GetGameObject().AddComponent<engine::Image>();
      // Each icon is as big as, and of the colour of, the counter's icon it flies to.
      if (const engine::RectTransform* target = to.Get()) {
        rect.SetSizeDelta(target->GetRect().Size());
        if (const auto* look = target->GetGameObject().GetComponent<engine::Image>())
          image.SetColor(look->GetColor());
      }
      image.SetSprite(sprite);
      image.SetRaycastTarget(false);
      icon.SetLocalScale(engine::Vec3(flight.startScale));
      icons.emplace_back(icon);
    }
  }

  // Deducted from the remaining time so that the phases add up to the requested duration: 0.7
  // becomes 0.6 here and 0.4 after the scatter.
  flight.time -= CurrencyParticleFlow::APPEAR_SECONDS;
  co_await engine::WaitForSeconds(CurrencyParticleFlow::APPEAR_SECONDS);

  // Caps the spread on distant canvases: at a plane distance of 100 the cap of 50 applies, and a
  // scatter of 0.05 moves an icon at most 2.5 units along each axis.
  const float distance = std::min(planeDistance, CurrencyParticleFlow::MAX_SCATTER_DISTANCE);
  for (const engine::Ref<engine::Transform>& ref : icons) {
    engine::Transform* icon = ref.Get();
    if (icon == nullptr) continue;
    const float up = engine::Random::Range(-flight.randomizePosition, flight.randomizePosition);
    const float right = engine::Random::Range(-flight.randomizePosition, flight.randomizePosition);
    // The offset follows the icon's own up and right axes, so the icons spread within their plane
    // however the canvas is turned.
    engine::Tweens::Move(
        *icon, icon->Position() + icon->Up() * up * distance + icon->Right() * right * distance,
        CurrencyParticleFlow::SCATTER_SECONDS);
  }
  flight.time -= CurrencyParticleFlow::SCATTER_SECONDS;
  co_await engine::WaitForSeconds(CurrencyParticleFlow::SCATTER_SECONDS);

  for (const engine::Ref<engine::Transform>& ref : icons) {
    engine::Transform* icon = ref.Get();
    engine::RectTransform* target = to.Get();
    if (icon == nullptr || target == nullptr) continue;
    // Icons shrink or grow to normal size in the first half of the travel, for instance 0.2 s of
    // 0.4 s, and arrive at full scale.
    engine::Tweens::Scale(*icon, 1.0f, flight.time * 0.5f);
    // The destination is read once here; a target that moves later is not followed.
    engine::Tweens::Move(*icon, target->GetTransform().Position(), flight.time);
  }
  // Waited out even if no icon or target is left, so the completion keeps its timing.
  co_await engine::WaitForSeconds(flight.time);

  if (engine::RectTransform* target = to.Get()) {
    engine::Transform& transform = target->GetTransform();
    // Ends tweens still running on the target, such as the punch of an earlier flight, before a
    // new one drives its scale. Since that can leave the scale off 1, the punch is followed by a
    // tween back to 1.
    engine::Tweens::Kill(&transform);
    engine::Tweens::PunchScale(transform, CurrencyParticleFlow::PUNCH,
                               CurrencyParticleFlow::PUNCH_SECONDS,
                               CurrencyParticleFlow::PUNCH_VIBRATO, 1)
        .OnComplete([settle = engine::Ref<engine::Transform>(transform)] {
          if (engine::Transform* t = settle.Get())
            engine::Tweens::Scale(*t, 1.0f, CurrencyParticleFlow::SETTLE_SECONDS);
        });
  }
  for (const engine::Ref<engine::Transform>& ref : icons)
    if (engine::Transform* icon = ref.Get()) engine::Object::Destroy(&icon->GetGameObject());
  // Runs last, after the icons are marked for destruction, and also when the target has gone.
  if (onComplete) onComplete(flight.currencyAmount);
}

}  // namespace

void CurrencyParticleFlow::MoveFromTo(std::string sprite, engine::RectTransform& from,
                                      engine::RectTransform& to, engine::Transform& parent,
                                      Completion onComplete) {
  engine::Transform& start = from.GetTransform();
  start.SetAsLastSibling();
  Start(std::move(sprite), start.Position(), to, parent, std::move(onComplete));
}

void CurrencyParticleFlow::MoveFromTo(std::string sprite, const engine::Vec3& fromWorldPosition,
                                      engine::RectTransform& to, engine::Transform& parent,
                                      Completion onComplete) {
  // Needs a CameraSystem to be present, as its result is used directly.
  const engine::Vec3 start =
      Vorn::GetSystem<CameraSystem>()->FromMainWorldPointToUIWorldPoint(fromWorldPosition);
  Start(std::move(sprite), start, to, parent, std::move(onComplete));
}

void CurrencyParticleFlow::Start(std::string sprite, const engine::Vec3& start,
                                 engine::RectTransform& to, engine::Transform& parent,
                                 Completion onComplete) {
  // The flight runs on a copy: this object only describes it and may go away at once.
  engine::SharedRoutines::Start(
      Fly(Flight{time, startScale, randomizePosition, count, currencyAmount}, std::move(sprite),
          start, engine::Ref<engine::RectTransform>(to), engine::Ref<engine::Transform>(parent),
          std::move(onComplete)));
}

}  // namespace vorn
