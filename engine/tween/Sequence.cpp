/*
 * Builds a sequence's timeline by turning each call into a start time in seconds and passing it to
 * the pool's AddToSequence, which checks the child and keeps the items sorted. Append uses the
 * current length, Join the start recorded last, and a gap only moves those two numbers.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenPool.h"

namespace engine {

Sequence Sequence::Append(Tween tween) const {
  auto& pool = TweenPool::Instance();
  if (const TweenEntry* e = pool.Live(*this)) pool.AddToSequence(*this, tween, e->duration);
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  auto& pool = TweenPool::Instance();
  if (const TweenEntry* e = pool.Live(*this)) pool.AddToSequence(*this, tween, e->more->lastStart);
  return *this;
}

Sequence Sequence::Insert(float time, Tween tween) const {
  TweenPool::Instance().AddToSequence(*this, tween, time);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  TweenEntry* e = TweenPool::Instance().Live(*this);
  if (e && !e->started && !e->dying) {
    // The gap counts as an entry for Join. With a length of 2, an interval of 1 leaves lastStart 2
    // and length 3, so Join starts at 2 and Append at 3.
    e->more->lastStart = e->duration;
    e->duration += std::max(seconds, 0.0f);
  }
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  const TweenEntry* e = TweenPool::Instance().Live(*this);
  return e ? InsertCallback(static_cast<float>(e->duration), std::move(callback)) : *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) const {
  auto& pool = TweenPool::Instance();
  const TweenEntry* e = pool.Live(*this);
  if (!e || e->started || e->dying) return *this;
  const Tween call = pool.Create(TweenKind::Callback);
  pool.Live(call)->more->call = std::move(callback);
  // A refused callback would otherwise stay in the pool as a top-level tween.
  if (!pool.AddToSequence(*this, call, time)) call.Kill();
  return *this;
}

}  // namespace engine
