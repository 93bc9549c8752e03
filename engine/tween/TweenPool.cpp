#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/context/Context.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

std::uint64_t KeyOf(HandleId handle) {
  return (static_cast<std::uint64_t>(handle.index) << 32) | handle.generation;
}

// Exact at both ends, so that a finished tween holds precisely its end value.
template <class V>
V Lerp(const V& a, const V& b, float f) {
  if (f == 1.0f) return b;
  if (f == 0.0f) return a;
  return a + (b - a) * f;
}

double FullDuration(const TweenEntry& e) {
  if (e.loops < 0) return INF;
  return e.delay + e.duration * e.loops;
}

Vec3 RandomDirection(std::minstd_rand& random) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> turn(0.0f, 2.0f * glm::pi<float>());
  const float z = unit(random);
  const float phi = turn(random);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

void Erase(std::vector<std::uint32_t>& list, std::uint32_t index) {
  const auto it = std::find(list.begin(), list.end(), index);
  if (it != list.end()) list.erase(it);
}

}  // namespace

TweenPool::Busy::~Busy() {
  if (--pool.busy_ == 0) pool.Drain();
}

TweenPool& TweenPool::Instance() { return Context::Current().Get<TweenPool>(); }

TweenEntry* TweenPool::Live(std::uint32_t index, std::uint32_t generation) noexcept {
  if (index == 0 || index >= slotCount_) return nullptr;
  TweenEntry& e = At(index);
  return e.used && e.generation == generation ? &e : nullptr;
}

bool TweenPool::LastCompleted(const Tween& tween) const noexcept {
  if (tween.index_ == 0 || tween.index_ >= slotCount_) return false;
  const TweenEntry& e = At(tween.index_);
  return e.generation == tween.generation_ + 1 && e.lastCompleted;
}

Tween TweenPool::HandleOf(std::uint32_t index) const noexcept {
  return Tween(index, At(index).generation);
}

void TweenPool::Grow() {
  chunks_.push_back(std::make_unique<TweenEntry[]>(CHUNK));
  coldChunks_.push_back(std::make_unique<TweenCold[]>(CHUNK));
  for (std::uint32_t i = 0; i < CHUNK; ++i) chunks_.back()[i].more = &coldChunks_.back()[i];
}

void TweenPool::Reserve(int count) {
  const auto wanted = static_cast<std::size_t>(std::max(count, 0)) + 1;
  while (chunks_.size() * CHUNK < wanted) Grow();
  active_.reserve(wanted);
}

Tween TweenPool::CreateFloat(std::function<float()> getter, std::function<void(float)> setter,
                             float end, float duration) {
  const Tween handle = Create(TweenKind::Value);
  TweenEntry& e = At(handle.index_);
  e.more->getFloat = std::move(getter);
  e.setFloat = std::move(setter);
  e.to = Vec4(end, 0, 0, 0);
  e.duration = std::max(duration, 0.0f);
  return handle;
}

Tween TweenPool::Create(TweenKind kind) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.front();
    free_.pop_front();
  } else {
    if (slotCount_ >= chunks_.size() * CHUNK) Grow();
    index = slotCount_++;
  }
  TweenEntry& e = At(index);
  e.used = true;
  e.kind = kind;
  e.more->self = index;
  e.more->serial = nextSerial_++;
  const bool oscillates = kind == TweenKind::PunchPosition || kind == TweenKind::PunchScale ||
                          kind == TweenKind::ShakePosition;
  e.ease = oscillates ? Ease::Linear : DEFAULT_EASE;
  ++liveCount_;
  const Tween handle(index, e.generation);
  active_.push_back(handle);
  return handle;
}

void TweenPool::SetTarget(TweenEntry& e, std::uint32_t index, Object* target) {
  if (e.hasTarget) {
    const auto it = byTarget_.find(e.more->targetKey);
    if (it != byTarget_.end()) {
      Erase(it->second, index);
      if (it->second.empty()) byTarget_.erase(it);
    }
  }
  e.target = target;
  e.hasTarget = target != nullptr;
  e.more->targetKey = target ? KeyOf(target->Handle()) : 0;
  if (e.hasTarget) byTarget_[e.more->targetKey].push_back(index);
}

void TweenPool::SetId(TweenEntry& e, std::uint32_t index, TweenId id) {
  if (!e.more->id.IsNone()) {
    const auto it = byId_.find(e.more->id);
    if (it != byId_.end()) {
      Erase(it->second, index);
      if (it->second.empty()) byId_.erase(it);
    }
  }
  e.more->id = id;
  if (!id.IsNone()) byId_[id].push_back(index);
}

bool TweenPool::AddToSequence(const Tween& sequence, const Tween& child, double start) {
  TweenEntry* s = Live(sequence);
  TweenEntry* c = Live(child);
  if (!s || !c || s == c || s->kind != TweenKind::Sequence || s->started || s->dying ||
      c->started || c->dying || c->inSequence) {
    return false;
  }
  // A sequence may not end up inside itself.
  for (TweenEntry* up = s; up->inSequence; up = &At(up->more->parent)) {
    if (up->more->parent == child.index_) return false;
  }
  c->inSequence = true;
  compact_ = true;
  c->more->parent = sequence.index_;
  if (c->loops < 0) c->loops = 1;
  start = std::max(start, 0.0);
  const SequenceItem item{start, child.index_, child.generation_};
  s->more->items.insert(std::upper_bound(s->more->items.begin(), s->more->items.end(), item,
                                         [](const SequenceItem& a, const SequenceItem& b) {
                                           return a.start < b.start;
                                         }),
                        item);
  s->duration = std::max(s->duration, start + FullDuration(*c));
  s->more->lastStart = start;
  return true;
}

// ---- killing -------------------------------------------------------------------------------

void TweenPool::Queue(const Tween& tween, bool complete, bool silent) {
  queue_.push_back({tween.index_, tween.generation_, complete, silent});
}

void TweenPool::RequestKill(const Tween& tween, bool complete) {
  TweenEntry* e = Live(tween);
  if (!e || e->dying) return;
  Busy busy(*this);
  e->dying = true;
  Queue(tween, complete, false);
}

void TweenPool::Drain() {
  ++busy_;
  while (!queue_.empty()) {
    const KillRequest request = queue_.front();
    queue_.pop_front();
    TweenEntry* e = Live(request.index, request.generation);
    if (!e) continue;
    if (request.complete && !e->completed) {
      e->dying = false;
      Complete(*e);
      e->dying = true;
    }
    const bool targetLost = e->hasTarget && !e->target;
    Release(request.index, !request.silent && !targetLost);
  }
  --busy_;
}

void TweenPool::Release(std::uint32_t index, bool fireOnKill) {
  TweenEntry& e = At(index);
  if (!e.used) return;
  e.used = false;  // first, so that a child cannot reach back into a released sequence
  for (const SequenceItem& item : e.more->items) {
    if (Child(item)) Release(item.index, fireOnKill);
  }
  if (e.hasTarget) SetTarget(e, index, nullptr);
  if (!e.more->id.IsNone()) SetId(e, index, TweenId{});
  std::function<void()> onKill = std::move(e.more->onKill);
  const std::uint32_t generation = e.generation + 1;
  const bool completed = e.completed;
  TweenCold* more = e.more;
  e = TweenEntry{};
  *more = TweenCold{};
  e.more = more;
  e.generation = generation;
  e.lastCompleted = completed;
  free_.push_back(index);
  --liveCount_;
  compact_ = true;
  if (fireOnKill && onKill) onKill();
}

int TweenPool::KillList(std::vector<std::uint32_t> indices, bool complete) {
  // Creation order, so that completions run in the order the tweens were made.
  std::sort(indices.begin(), indices.end(), [this](std::uint32_t a, std::uint32_t b) {
    return At(a).more->serial < At(b).more->serial;
  });
  Busy busy(*this);
  int count = 0;
  for (const std::uint32_t index : indices) {
    TweenEntry& e = At(index);
    if (!e.used || e.dying) continue;
    e.dying = true;
    Queue(HandleOf(index), complete, false);
    ++count;
  }
  return count;
}

int TweenPool::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  const auto it = byTarget_.find(KeyOf(target->Handle()));
  return it == byTarget_.end() ? 0 : KillList(it->second, complete);
}

int TweenPool::KillId(TweenId id, bool complete) {
  const auto it = byId_.find(id);
  return it == byId_.end() ? 0 : KillList(it->second, complete);
}

int TweenPool::KillAll(bool complete) {
  std::vector<std::uint32_t> indices;
  for (const Tween& t : active_) {
    if (TweenEntry* e = Live(t); e && !e->inSequence) indices.push_back(t.index_);
  }
  return KillList(std::move(indices), complete);
}

bool TweenPool::AnyForTarget(const Object* target) {
  if (!target) return false;
  const auto it = byTarget_.find(KeyOf(target->Handle()));
  if (it == byTarget_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [this](std::uint32_t i) {
    const TweenEntry& e = At(i);
    return !e.dying && !e.completed;
  });
}

bool TweenPool::AnyForId(TweenId id) {
  const auto it = byId_.find(id);
  if (it == byId_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [this](std::uint32_t i) {
    const TweenEntry& e = At(i);
    return !e.dying && !e.completed;
  });
}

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
  // Only the transform kinds have a transform as their target; value tweens may target any object.
  auto* transform =
      e.kind == TweenKind::Value || e.kind == TweenKind::Callback || e.kind == TweenKind::Sequence
          ? nullptr
          : static_cast<Transform*>(e.target.Get());
  switch (e.kind) {
    case TweenKind::Value:
      if (e.more->getFloat) e.from.x = e.more->getFloat();
      if (e.more->get) e.from = e.more->get();
      break;
    case TweenKind::Position:
      e.from = Vec4(transform->Position(), 0);
      break;
    case TweenKind::LocalPosition:
      e.from = Vec4(transform->LocalPosition(), 0);
      break;
    case TweenKind::LocalScale:
      e.from = Vec4(transform->LocalScale(), 0);
      break;
    case TweenKind::Rotation:
      e.more->rotationFrom = transform->Rotation();
      break;
    case TweenKind::LocalRotation:
      e.more->rotationFrom = transform->LocalRotation();
      break;
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale: {
      e.from = Vec4(
          e.kind == TweenKind::PunchScale ? transform->LocalScale() : transform->LocalPosition(),
          0);
      const int swings = std::max(e.more->vibrato, 1);
      const float elasticity = std::clamp(e.more->elasticity, 0.0f, 1.0f);
      e.more->waypoints.assign(1, Vec3(0));
      for (int i = 0; i < swings; ++i) {
        const float strength = static_cast<float>(swings - i) / static_cast<float>(swings);
        const float side = i % 2 == 0 ? 1.0f : -elasticity;
        e.more->waypoints.push_back(Vec3(e.to) * strength * side);
      }
      e.more->waypoints.push_back(Vec3(0));
      break;
    }
    case TweenKind::ShakePosition: {
      e.from = Vec4(transform->LocalPosition(), 0);
      const int moves =
          std::max(2, static_cast<int>(std::lround(e.more->vibrato * std::max(e.duration, 0.0))));
      std::uniform_real_distribution<float> angle(-e.more->randomness, e.more->randomness);
      Vec3 direction = RandomDirection(random_);
      e.more->waypoints.assign(1, Vec3(0));
      for (int i = 0; i < moves; ++i) {
        const float strength =
            e.more->fadeOut ? static_cast<float>(moves - i) / static_cast<float>(moves) : 1.0f;
        e.more->waypoints.push_back(direction * e.more->shakeStrength * strength);
        // The next move heads back, turned by up to `randomness` degrees about a random axis.
        Vec3 axis = glm::cross(direction, RandomDirection(random_));
        if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(direction, VEC3_UP);
        if (glm::dot(axis, axis) < 1e-8f) axis = VEC3_RIGHT;
        direction = glm::angleAxis(glm::radians(angle(random_)), glm::normalize(axis)) * -direction;
      }
      e.more->waypoints.push_back(Vec3(0));
      break;
    }
    case TweenKind::Sequence:
      for (const SequenceItem& item : e.more->items) {
        if (const TweenEntry* child = Child(item))
          e.duration = std::max(e.duration, item.start + FullDuration(*child));
      }
      break;
    case TweenKind::Callback:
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
  if (e.kind == TweenKind::Value) {
    if (e.setFloat) {
      e.setFloat(Lerp(e.from.x, e.to.x, eased));
    } else if (e.set) {
      e.set(Lerp(e.from, e.to, eased));
    }
    return;
  }
  auto* transform = static_cast<Transform*>(e.target.Get());
  switch (e.kind) {
    case TweenKind::Value:
      break;
    case TweenKind::Position:
      transform->SetPosition(Vec3(Lerp(e.from, e.to, eased)));
      break;
    case TweenKind::LocalPosition:
      transform->SetLocalPosition(Vec3(Lerp(e.from, e.to, eased)));
      break;
    case TweenKind::LocalScale:
      transform->SetLocalScale(Vec3(Lerp(e.from, e.to, eased)));
      break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      const Quat r = eased == 1.0f   ? e.more->rotationTo
                     : eased == 0.0f ? e.more->rotationFrom
                                     : glm::slerp(e.more->rotationFrom, e.more->rotationTo, eased);
      if (e.kind == TweenKind::Rotation) {
        transform->SetRotation(r);
      } else {
        transform->SetLocalRotation(r);
      }
      break;
    }
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
    case TweenKind::ShakePosition: {
      Vec3 value(e.from);
      const float f = std::clamp(eased, 0.0f, 1.0f);
      if (f < 1.0f && e.more->waypoints.size() >= 2) {
        const float segments = static_cast<float>(e.more->waypoints.size() - 1);
        const float x = f * segments;
        const auto i = std::min(static_cast<std::size_t>(x), e.more->waypoints.size() - 2);
        value +=
            glm::mix(e.more->waypoints[i], e.more->waypoints[i + 1], x - static_cast<float>(i));
      }
      if (e.kind == TweenKind::PunchScale) {
        transform->SetLocalScale(value);
      } else {
        transform->SetLocalPosition(value);
      }
      break;
    }
    case TweenKind::Callback:
    case TweenKind::Sequence:
      break;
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
