/*
 * Turns tween requests into entries of the one shared TweenPool and hands back handles to them. A
 * creating function takes a fresh entry and fills in its duration, end value and callbacks; start
 * values are mostly read later, by the pool's Start, once stepping has passed the delay. Killing,
 * querying and stepping go straight to the pool, and Install makes the frame loop drive the
 * stepping.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenPool.h"

namespace engine {

namespace {

// Hands back the entry to fill in and, through `handle`, the handle to return, since callers need
// both. A negative duration becomes 0; with one loop, Render then uses fraction 1 at once, so the
// first step to reach the delay writes the end value.
TweenEntry& NewEntry(TweenKind kind, float duration, Tween& handle) {
  auto& pool = TweenPool::Instance();
  handle = pool.Create(kind);
  TweenEntry& e = *pool.Live(handle);
  e.duration = std::max(duration, 0.0f);
  return e;
}

// The transform has to be the target: Start and Apply cast the target to Transform for these
// kinds, and Advance drops the tween once the target is gone. Kinds that do not rotate pass the
// identity, which normalizing leaves unchanged.
Tween TransformTween(TweenKind kind, Transform& transform, const Vec4& end, const Quat& rotation,
                     float duration) {
  Tween handle;
  TweenEntry& e = NewEntry(kind, duration, handle);
  e.to = end;
  e.more->rotationTo = glm::normalize(rotation);
  TweenPool::Instance().SetTarget(e, handle.Index(), &transform);
  return handle;
}

}  // namespace

Tween Tweens::ToValue(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
                      const Vec4& end, float duration) {
  Tween handle;
  TweenEntry& e = NewEntry(TweenKind::Value, duration, handle);
  e.more->get = std::move(getter);
  // Fills `set` and not `setFloat`, so Apply interpolates all four components together.
  // StepRunningFloat declines an entry without `setFloat`, so these tweens take the general path
  // through Advance.
  e.set = std::move(setter);
  e.to = end;
  return handle;
}

Tween Tweens::ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration) {
  return TweenPool::Instance().CreateFloat(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  const Tween handle = TweenPool::Instance().CreateFloat(nullptr, std::move(onValue), to, duration);
  // With no getter, Start has nothing to read and keeps the start value placed here. Only x
  // matters, as the float path interpolates from.x to to.x.
  TweenPool::Instance().Live(handle)->from = Vec4(from, 0, 0, 0);
  return handle;
}

Tween Tweens::Move(Transform& transform, const Vec3& worldPosition, float duration) {
  return TransformTween(TweenKind::Position, transform, Vec4(worldPosition, 0), QUAT_IDENTITY,
                        duration);
}

Tween Tweens::MoveLocal(Transform& transform, const Vec3& localPosition, float duration) {
  return TransformTween(TweenKind::LocalPosition, transform, Vec4(localPosition, 0), QUAT_IDENTITY,
                        duration);
}

Tween Tweens::Scale(Transform& transform, const Vec3& scale, float duration) {
  return TransformTween(TweenKind::LocalScale, transform, Vec4(scale, 0), QUAT_IDENTITY, duration);
}

Tween Tweens::Scale(Transform& transform, float uniformScale, float duration) {
  return Scale(transform, Vec3(uniformScale), duration);
}

Tween Tweens::Rotate(Transform& transform, const Quat& worldRotation, float duration) {
  return TransformTween(TweenKind::Rotation, transform, Vec4(0), worldRotation, duration);
}

// The angles become a single orientation, so whole turns are lost: 370 degrees about one axis ends
// where 10 degrees does.
Tween Tweens::Rotate(Transform& transform, const Vec3& worldEulerDegrees, float duration) {
  return Rotate(transform, QuatFromEuler(worldEulerDegrees), duration);
}

Tween Tweens::RotateLocal(Transform& transform, const Quat& localRotation, float duration) {
  return TransformTween(TweenKind::LocalRotation, transform, Vec4(0), localRotation, duration);
}

namespace {

Tween Punch(TweenKind kind, Transform& transform, const Vec3& punch, float duration, int vibrato,
            float elasticity) {
  // For these kinds the entry's end value holds the swing's offset, not a place to arrive at.
  const Tween handle = TransformTween(kind, transform, Vec4(punch, 0), QUAT_IDENTITY, duration);
  TweenEntry& e = *TweenPool::Instance().Live(handle);
  e.more->vibrato = vibrato;
  e.more->elasticity = elasticity;
  return handle;
}

}  // namespace

Tween Tweens::PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato,
                            float elasticity) {
  return Punch(TweenKind::PunchPosition, transform, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato,
                         float elasticity) {
  return Punch(TweenKind::PunchScale, transform, punch, duration, vibrato, elasticity);
}

Tween Tweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
  return ShakePosition(transform, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
  const Tween handle =
      TransformTween(TweenKind::ShakePosition, transform, Vec4(0), QUAT_IDENTITY, duration);
  TweenEntry& e = *TweenPool::Instance().Live(handle);
  e.more->shakeStrength = strength;
  e.more->vibrato = vibrato;
  // Degrees away from a full reversal, so 180 already allows every direction: 200 becomes 180 and
  // -10 becomes 0.
  e.more->randomness = std::clamp(randomness, 0.0f, 180.0f);
  e.more->fadeOut = fadeOut;
  return handle;
}

Sequence Tweens::CreateSequence() {
  auto& pool = TweenPool::Instance();
  const Tween handle = pool.Create(TweenKind::Sequence);
  // AdvanceSequence maps elapsed time to its items without easing, so the sequence itself runs
  // linearly and each item applies its own ease.
  pool.Live(handle)->ease = Ease::Linear;
  return TweenPool::AsSequence(handle);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
  Tween handle;
  TweenEntry& e = NewEntry(TweenKind::Callback, 0, handle);
  // The wait is the delay and the duration stays 0, so Advance makes the call in the first step
  // that reaches the delay. With 2 seconds and steps of 1.5 and 1, the first stops at 1.5 and the
  // second calls at 2.5. Even 0 seconds waits for a step; the callback does not run here.
  e.delay = std::max(seconds, 0.0f);
  e.more->call = std::move(callback);
  e.unscaled = realTime;
  return handle;
}

int Tweens::Kill(const Object* target, bool complete) {
  return TweenPool::Instance().KillTarget(target, complete);
}

int Tweens::KillById(TweenId id, bool complete) {
  return TweenPool::Instance().KillId(id, complete);
}

int Tweens::KillAll(bool complete) { return TweenPool::Instance().KillAll(complete); }

bool Tweens::IsTweening(const Object* target) { return TweenPool::Instance().AnyForTarget(target); }

bool Tweens::IsTweeningId(TweenId id) { return TweenPool::Instance().AnyForId(id); }

int Tweens::ActiveCount() { return TweenPool::Instance().LiveCount(); }

void Tweens::SetCapacity(int tweeners, int sequences) {
  // Tweens and sequences share the same entries, hence one sum. Each count is clamped by itself so
  // that a negative one cannot eat into the other: -5 and 20 reserve 20.
  TweenPool::Instance().Reserve(std::max(tweeners, 0) + std::max(sequences, 0));
}

// The pool skips entries whose delta is not positive, so a scaled delta of 0 holds the scaled
// tweens while the unscaled ones go on.
void Tweens::Update(float scaledDelta, float unscaledDelta) {
  TweenPool::Instance().Update(scaledDelta, unscaledDelta);
}

void Tweens::Install() {
  // The deltas are read inside the handler, so each run of the phase uses that frame's values.
  FrameLoop::AddPhaseHandler(LoopPhase::Tweens,
                             [] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

}  // namespace engine
