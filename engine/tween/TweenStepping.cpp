// How the pool steps its tweens and sequences; slots, indexes and kills are in TweenPool.cpp.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenKinds.h"
#include "engine/tween/TweenLerp.h"
#include "engine/tween/TweenPool.h"

namespace engine {

namespace {
constexpr double INF = std::numeric_limits<double>::infinity();
}  // namespace

// ---- stepping ------------------------------------------------------------------------------

void TweenPool::Update(double scaledDelta, double unscaledDelta) {
  {
    Busy busy(*this);
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Tween handle = active_[i];
      TweenEntry* e = Live(handle);
      if (!e || e->dying || e->completed || e->inSequence || e->paused) continue;
      const double delta = e->unscaled ? unscaledDelta : scaledDelta;
      if (delta <= 0) continue;
      if (StepRunningFloat(*e, delta)) continue;
      Advance(*e, delta);
      if (e->completed && !e->dying) {
        e->dying = true;
        Queue(handle, false, false);
      }
    }
  }
  if (compact_) {
    compact_ = false;
    std::erase_if(active_, [this](const Tween& t) {
      const TweenEntry* e = Live(t);
      return !e || e->inSequence;
    });
  }
}

// The step most tweens take most frames, without the general path's branches: a started float
// value tween of one loop, without a curve or an update callback, that does not finish in this
// step. Computes exactly what Advance would.
bool TweenPool::StepRunningFloat(TweenEntry& e, double delta) {
  if (e.kind != TweenKind::Value || !e.started || e.loops != 1 || e.hasCurve || e.hasTarget ||
      e.onUpdate || !e.setFloat)
    return false;
  const double t = e.elapsed + delta;
  if (t < e.delay || t >= e.delay + e.duration) return false;
  e.elapsed = t;
  const double local = t - e.delay;
  const float fraction = local < e.duration ? static_cast<float>(local / e.duration) : 1.0f;
  e.setFloat(Lerp(e.from.x, e.to.x, EaseValue(e.ease, fraction)));
  return true;
}

double TweenPool::Advance(TweenEntry& e, double delta) {
  if (e.completed) return delta;
  // A tween whose target is gone touches nothing and is released silently by its owner.
  if (e.hasTarget && !e.target) {
    if (!e.dying) {
      e.dying = true;
      Queue(HandleOf(e.more->self), false, true);
    }
    return 0;
  }
  const double before = e.elapsed;
  const double t = before + delta;
  e.elapsed = t;
  if (t < e.delay) return 0;
  if (!e.started) {
    e.started = true;
    Start(e);
  }
  const double full = FullDuration(e);
  const bool done = t >= full;
  switch (e.kind) {
    case TweenKind::Callback:
      if (e.more->call) e.more->call();
      break;
    case TweenKind::Sequence:
      AdvanceSequence(e, std::max(0.0, before - e.delay), std::min(t, full) - e.delay);
      break;
    default:
      Render(e, done ? full : t);
      break;
  }
  if (e.dying) return 0;
  if (e.onUpdate && e.kind != TweenKind::Callback) e.onUpdate();
  if (!done || e.dying) return 0;
  e.completed = true;
  if (e.more->onComplete) e.more->onComplete();
  return t - full;
}

void TweenPool::AdvanceTo(TweenEntry& e, double local) {
  Advance(e, std::max(0.0, local - e.elapsed));
}

void TweenPool::Complete(TweenEntry& e) {
  if (e.completed) return;
  if (e.loops < 0) {
    // An endless tween completes at the end of the loop it is in.
    const double played = std::max(0.0, e.elapsed - e.delay);
    e.loops = e.duration > 0 ? static_cast<int>(std::floor(played / e.duration)) + 1 : 1;
  }
  Advance(e, std::max(0.0, FullDuration(e) - e.elapsed));
}

void TweenPool::Start(TweenEntry& e) {
  switch (e.kind) {
    case TweenKind::Value:
      if (e.more->getFloat) e.from.x = e.more->getFloat();
      if (e.more->get) e.from = e.more->get();
      break;
    case TweenKind::Sequence:
      for (const SequenceItem& item : e.more->items) {
        if (const TweenEntry* child = Child(item))
          e.duration = std::max(e.duration, item.start + FullDuration(*child));
      }
      break;
    case TweenKind::Callback:
      break;
    default:
      // The transform kinds have their transform as target; value tweens may target any object.
      StartTransformKind(e, *static_cast<Transform*>(e.target.Get()), random_);
      break;
  }
}

inline void TweenPool::Render(TweenEntry& e, double t) {
  const double local = std::max(0.0, t - e.delay);
  const double full = e.loops < 0 ? INF : e.duration * e.loops;
  long loop = 0;
  float fraction = 1.0f;
  if (e.loops == 1) {
    // The common case, without the loop arithmetic.
    if (local < e.duration) fraction = static_cast<float>(local / e.duration);
  } else if (e.duration <= 0 || local >= full) {
    loop = std::max(e.loops, 1) - 1;
  } else {
    loop = static_cast<long>(std::floor(local / e.duration));
    fraction = static_cast<float>((local - static_cast<double>(loop) * e.duration) / e.duration);
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // Exactly at a turning point the loop that just ended shows its end value.
    if (fraction == 0.0f && loop > 0) {
      --loop;
      fraction = 1.0f;
    }
  }
  if (e.loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
  Apply(e, e.hasCurve ? e.more->curve.Evaluate(fraction) : EaseValue(e.ease, fraction));
}

inline void TweenPool::Apply(TweenEntry& e, float eased) {
  if (e.kind != TweenKind::Value) {
    ApplyTransformKind(e, *static_cast<Transform*>(e.target.Get()), eased);
  } else if (e.setFloat) {
    e.setFloat(Lerp(e.from.x, e.to.x, eased));
  } else if (e.set) {
    e.set(Lerp(e.from, e.to, eased));
  }
}

// ---- sequences -----------------------------------------------------------------------------

void TweenPool::AdvanceSequence(TweenEntry& e, double from, double to) {
  const double length = e.duration;
  if (length <= 0) {
    AdvanceItems(e, 0, 0);
    return;
  }
  double cursor = from;
  while (cursor < to && !e.dying) {
    long loop = static_cast<long>(std::floor(cursor / length));
    if (cursor >= static_cast<double>(loop + 1) * length) ++loop;
    const double loopStart = static_cast<double>(loop) * length;
    const double segmentEnd = std::min(to, loopStart + length);
    const bool backwards = e.loopType == LoopType::Yoyo && loop % 2 == 1;
    if (loop != e.more->sequenceLoop) {
      e.more->sequenceLoop = loop;
      if (!backwards) ResetItems(e);
    }
    if (backwards) {
      RenderItemsAt(e, length - (segmentEnd - loopStart));
    } else {
      AdvanceItems(e, cursor - loopStart, segmentEnd - loopStart);
    }
    if (segmentEnd <= cursor) break;
    cursor = segmentEnd;
  }
}

// Steps the entries from one timeline position to another, stopping at every moment an entry
// starts or ends, so that entries see each other's values at exactly those moments and
// callbacks run in time order.
void TweenPool::AdvanceItems(TweenEntry& e, double from, double to) {
  auto runnable = [this](const SequenceItem& item) -> TweenEntry* {
    TweenEntry* child = Child(item);
    return child && !child->dying && !child->completed ? child : nullptr;
  };
  double cursor = from;
  do {
    double next = to;
    for (const SequenceItem& item : e.more->items) {
      const TweenEntry* child = runnable(item);
      if (!child) continue;
      for (const double moment :
           {item.start, item.start + child->delay, item.start + FullDuration(*child)}) {
        if (moment > cursor && moment < next) next = moment;
      }
    }
    // Entries already running reach `next` first, then those starting right at it.
    for (std::size_t i = 0; i < e.more->items.size() && !e.dying; ++i) {
      const SequenceItem item = e.more->items[i];
      if (TweenEntry* child = runnable(item); child && item.start < next)
        AdvanceTo(*child, next - item.start);
    }
    for (std::size_t i = 0; i < e.more->items.size() && !e.dying; ++i) {
      const SequenceItem item = e.more->items[i];
      if (TweenEntry* child = runnable(item); child && item.start == next) AdvanceTo(*child, 0);
    }
    cursor = next;
  } while (cursor < to && !e.dying);
}

// Puts every entry where it is at `position` of the timeline, without callbacks: entries not
// reached yet at their start (latest first), then the others in start order, so the value of
// the latest entry that touched a property wins.
void TweenPool::RenderItemsAt(TweenEntry& e, double position) {
  auto render = [this](const SequenceItem& item, double t) {
    TweenEntry* child = Child(item);
    if (!child || child->dying || !child->started) return;
    if (child->hasTarget && !child->target) {
      child->dying = true;
      Queue(HandleOf(item.index), false, true);
      return;
    }
    if (child->kind == TweenKind::Sequence) {
      const double local = std::max(0.0, t - child->delay);
      const double length = child->duration;
      if (length <= 0) return;
      const long last = std::max(child->loops, 1) - 1;
      const long loop = std::min(static_cast<long>(std::floor(local / length)), last);
      double at = std::min(local - static_cast<double>(loop) * length, length);
      if (child->loopType == LoopType::Yoyo && loop % 2 == 1) at = length - at;
      RenderItemsAt(*child, at);
    } else if (child->kind != TweenKind::Callback) {
      Render(*child, std::max(t, child->delay));
    }
  };
  for (auto it = e.more->items.rbegin(); it != e.more->items.rend(); ++it) {
    if (it->start > position) render(*it, 0);
  }
  for (const SequenceItem& item : e.more->items) {
    if (item.start <= position) render(item, position - item.start);
  }
}

void TweenPool::ResetItems(TweenEntry& e) {
  for (const SequenceItem& item : e.more->items) {
    TweenEntry* child = Child(item);
    if (!child) continue;
    child->elapsed = 0;
    child->completed = false;
    child->more->sequenceLoop = 0;
    if (child->kind == TweenKind::Sequence) ResetItems(*child);
  }
  RenderItemsAt(e, 0);
}

}  // namespace engine
