/*
 * Owns the tween slots, the lists that find them by target or id, and the queue that delays kills.
 * Create takes a slot and lists it as top-level; AddToSequence ties it to a parent. A kill marks
 * the tween as dying and queues it, and when the last Busy scope ends, Drain completes it if asked
 * and releases it. Release raises the slot's generation, which cuts off old handles and the
 * requests still queued for them.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>

#include "engine/context/Context.h"

namespace engine {

namespace {

// Index and generation together, so that a later object reusing the index gets a different key.
std::uint64_t KeyOf(HandleId handle) {
  return (static_cast<std::uint64_t>(handle.index) << 32) | handle.generation;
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

bool TweenPool::LastCompleted(const Tween& tween) const noexcept {
  // Index 0 is the null handle, and indices from slotCount_ up have not been handed out.
  if (tween.index_ == 0 || tween.index_ >= slotCount_) return false;
  const TweenEntry& e = At(tween.index_);
  // Release raises the generation by one, so a difference of exactly one means this handle's tween
  // was the last to be released from the slot.
  return e.generation == tween.generation_ + 1 && e.lastCompleted;
}

Tween TweenPool::HandleOf(std::uint32_t index) const noexcept {
  return Tween(index, At(index).generation);
}

void TweenPool::Grow() {
  // Only the vector of chunk pointers may be moved as it grows; the slots themselves stay put, so
  // references held during callbacks remain valid.
  chunks_.push_back(std::make_unique<TweenEntry[]>(CHUNK));
  coldChunks_.push_back(std::make_unique<TweenCold[]>(CHUNK));
  for (std::uint32_t i = 0; i < CHUNK; ++i) chunks_.back()[i].more = &coldChunks_.back()[i];
}

void TweenPool::Reserve(int count) {
  // One more for the unused slot 0: reserving 256 needs 257 slots and so two chunks.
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
  // Punches and shakes pass through their waypoints at an even pace unless an ease is set.
  e.ease = oscillates ? Ease::Linear : DEFAULT_EASE;
  ++liveCount_;
  const Tween handle(index, e.generation);
  active_.push_back(handle);
  return handle;
}

void TweenPool::SetTarget(TweenEntry& e, std::uint32_t index, Object* target) {
  if (e.hasTarget) {
    // The old list is found by the stored key, as the target itself may already be destroyed.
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
    // If the child is already above the sequence, adding it would close a loop of parents.
    if (up->more->parent == child.index_) return false;
  }
  c->inSequence = true;
  // The child is still listed as top-level in active_, so the list needs tidying.
  compact_ = true;
  c->more->parent = sequence.index_;
  // An endless child would make the sequence infinitely long.
  if (c->loops < 0) c->loops = 1;
  start = std::max(start, 0.0);
  const SequenceItem item{start, child.index_, child.generation_};
  // upper_bound puts the item after those with the same start, which keeps ties in the order
  // added.
  s->more->items.insert(std::upper_bound(s->more->items.begin(), s->more->items.end(), item,
                                         [](const SequenceItem& a, const SequenceItem& b) {
                                           return a.start < b.start;
                                         }),
                        item);
  // A child at 2 s with a delay of 0.5 s and two loops of 1 s ends at 4.5 s, so a length of 3
  // grows to 4.5.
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
  // With nothing else running, the end of this scope drains the queue, so the kill is done before
  // returning. Inside a step or callback it waits for the outermost scope.
  Busy busy(*this);
  e->dying = true;
  Queue(tween, complete, false);
}

void TweenPool::Drain() {
  // Kills asked for by callbacks in here then only join the queue, and this loop reaches them
  // without Drain calling itself.
  ++busy_;
  while (!queue_.empty()) {
    const KillRequest request = queue_.front();
    queue_.pop_front();
    TweenEntry* e = Live(request.index, request.generation);
    if (!e) continue;
    if (request.complete && !e->completed) {
      // With dying off, a Kill from a callback in Complete queues a second request; by the time it
      // is reached the slot is released and Live skips it.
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
    // Child compares generations, so an entry killed earlier is skipped even if its slot is in use
    // again.
    if (Child(item)) Release(item.index, fireOnKill);
  }
  // Both lists must be cleared before the reset below, which wipes the target key and the id they
  // are found by.
  if (e.hasTarget) SetTarget(e, index, nullptr);
  if (!e.more->id.IsNone()) SetId(e, index, TweenId{});
  std::function<void()> onKill = std::move(e.more->onKill);
  const std::uint32_t generation = e.generation + 1;
  const bool completed = e.completed;
  TweenCold* more = e.more;
  e = TweenEntry{};
  *more = TweenCold{};
  // The reset cleared this pointer too, and the slot keeps its cold part for good.
  e.more = more;
  e.generation = generation;
  e.lastCompleted = completed;
  free_.push_back(index);
  --liveCount_;
  compact_ = true;
  // Last, because the callback may create tweens or use the pool, which by now is consistent
  // again. It was moved out above since the slot has been wiped.
  if (fireOnKill && onKill) onKill();
}

// Takes a copy of the list, because releasing tweens edits the target and id lists it came from.
int TweenPool::KillList(std::vector<std::uint32_t> indices, bool complete) {
  // Creation order, so that completions run in the order the tweens were made.
  std::sort(indices.begin(), indices.end(), [this](std::uint32_t a, std::uint32_t b) {
    return At(a).more->serial < At(b).more->serial;
  });
  // Held over the whole loop, so all the tweens are marked and queued before the first callback
  // runs.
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
  // The none id is not put in the index, so it finds nothing.
  const auto it = byId_.find(id);
  return it == byId_.end() ? 0 : KillList(it->second, complete);
}

int TweenPool::KillAll(bool complete) {
  std::vector<std::uint32_t> indices;
  for (const Tween& t : active_) {
    // Entries of a sequence are left out, since releasing the sequence releases them too.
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
    // Dying and completed tweens stay in the list until they are released, so finding a list is
    // not enough.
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

}  // namespace engine
