/*
 * Turns calls on a handle into reads and writes of its pool slot. Each call looks the slot up
 * again through Live, which gives null once the generation has moved on, so setters then do
 * nothing. Plain settings are written straight to the slot, while ids, targets and kills go
 * through the pool, which keeps lookup lists and a kill queue for them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/tween/TweenPool.h"

namespace engine {

namespace {
TweenEntry* Entry(const Tween& tween) { return TweenPool::Instance().Live(tween); }
}  // namespace

Tween Tween::SetEase(Ease ease) const {
  if (TweenEntry* e = Entry(*this)) {
    e->ease = ease;
    // The stored curve stays but is switched off, so the later of the two SetEase calls wins.
    e->hasCurve = false;
  }
  return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
  if (TweenEntry* e = Entry(*this)) {
    e->more->curve = curve;
    e->hasCurve = true;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (TweenEntry* e = Entry(*this); e && !e->started) e->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (TweenEntry* e = Entry(*this)) {
    // A negative count means endless only outside a sequence, since an endless entry would give
    // its sequence no finite length. Inside one, -1 becomes max(-1, 1) = 1, and 0 becomes 1
    // anywhere.
    e->loops = loops < 0 && !e->inSequence ? -1 : std::max(loops, 1);
    e->loopType = type;
  }
  return *this;
}

Tween Tween::SetId(TweenId id) const {
  if (TweenEntry* e = Entry(*this)) TweenPool::Instance().SetId(*e, index_, id);
  return *this;
}

Tween Tween::SetTarget(Object* target) const {
  // A transform tween keeps its transform: it writes to nothing else.
  TweenEntry* e = Entry(*this);
  if (e && (e->kind == TweenKind::Value || e->kind == TweenKind::Callback ||
            e->kind == TweenKind::Sequence)) {
    // Set through the pool because the list of slots under the old target must be updated too.
    TweenPool::Instance().SetTarget(*e, index_, target);
  }
  return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
  if (TweenEntry* e = Entry(*this)) e->unscaled = unscaled;
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (TweenEntry* e = Entry(*this)) e->more->onComplete = std::move(callback);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  if (TweenEntry* e = Entry(*this)) e->onUpdate = std::move(callback);
  return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
  if (TweenEntry* e = Entry(*this)) e->more->onKill = std::move(callback);
  return *this;
}

Tween Tween::Pause() const {
  if (TweenEntry* e = Entry(*this)) e->paused = true;
  return *this;
}

Tween Tween::Play() const {
  if (TweenEntry* e = Entry(*this)) e->paused = false;
  return *this;
}

void Tween::Kill(bool complete) const { TweenPool::Instance().RequestKill(*this, complete); }

bool Tween::IsActive() const noexcept {
  const TweenEntry* e = Entry(*this);
  // A tween waiting in the kill queue still has a live slot, so dying has to be tested as well.
  return e && !e->dying && !e->completed;
}

bool Tween::IsComplete() const noexcept {
  const TweenEntry* e = Entry(*this);
  // Once the slot is released, only the note the pool keeps about its previous occupant can
  // answer.
  return e ? e->completed : TweenPool::Instance().LastCompleted(*this);
}

bool Tween::IsPlaying() const noexcept { return IsActive() && !Entry(*this)->paused; }

float Tween::Elapsed() const noexcept {
  const TweenEntry* e = Entry(*this);
  // The stored time includes the delay: 0.4 s into a delay of 1 s gives -0.6, reported as 0.
  return e ? static_cast<float>(std::max(0.0, e->elapsed - e->delay)) : 0.0f;
}

float Tween::Duration(bool includeLoops) const noexcept {
  const TweenEntry* e = Entry(*this);
  if (!e) return 0.0f;
  if (!includeLoops) return static_cast<float>(e->duration);
  if (e->loops < 0) return std::numeric_limits<float>::infinity();
  // The delay is not part of this, unlike in FullDuration, which sequences use.
  return static_cast<float>(e->duration * e->loops);
}

}  // namespace engine
