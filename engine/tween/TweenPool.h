#pragma once
// Internal to engine/tween: the storage and stepping behind Tween, Sequence and Tweens.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEntry.h"
#include "engine/tween/TweenId.h"

namespace engine {

class TweenPool {
 public:
  // The pool of the current engine context.
  static TweenPool& Instance();

  // The slot's tween if it is still the one the handle names; inline, as every step asks.
  TweenEntry* Live(std::uint32_t index, std::uint32_t generation) noexcept {
    if (index == 0 || index >= slotCount_) return nullptr;
    TweenEntry& e = At(index);
    return e.used && e.generation == generation ? &e : nullptr;
  }
  TweenEntry* Live(const Tween& tween) noexcept { return Live(tween.index_, tween.generation_); }
  [[nodiscard]] bool LastCompleted(const Tween& tween) const noexcept;
  Tween Create(TweenKind kind);
  Tween HandleOf(std::uint32_t index) const noexcept;
  // Float value tween reading its start with getter (if any) and writing with setter.
  Tween CreateFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
  static Sequence AsSequence(const Tween& t) noexcept { return Sequence(t.index_, t.generation_); }

  void SetTarget(TweenEntry& e, std::uint32_t index, Object* target);
  void SetId(TweenEntry& e, std::uint32_t index, TweenId id);
  bool AddToSequence(const Tween& sequence, const Tween& child, double start);

  void RequestKill(const Tween& tween, bool complete);
  int KillTarget(const Object* target, bool complete);
  int KillId(TweenId id, bool complete);
  int KillAll(bool complete);
  [[nodiscard]] bool AnyForTarget(const Object* target);
  [[nodiscard]] bool AnyForId(TweenId id);
  [[nodiscard]] int LiveCount() const noexcept { return liveCount_; }

  void Reserve(int count);
  void Update(double scaledDelta, double unscaledDelta);
  std::minstd_rand& Random() noexcept { return random_; }

 private:
  struct KillRequest {
    std::uint32_t index;
    std::uint32_t generation;
    bool complete;
    bool silent;
  };
  // While > 0, kills are queued and carried out when it drops back to 0: nothing is released
  // under a step or a callback.
  struct Busy {
    explicit Busy(TweenPool& owner) : pool(owner) { ++pool.busy_; }
    ~Busy();
    TweenPool& pool;
  };
  static constexpr std::uint32_t CHUNK = 256;

  TweenEntry& At(std::uint32_t index) noexcept { return chunks_[index / CHUNK][index % CHUNK]; }
  const TweenEntry& At(std::uint32_t index) const noexcept {
    return chunks_[index / CHUNK][index % CHUNK];
  }
  void Grow();
  void Queue(const Tween& tween, bool complete, bool silent);
  void Drain();
  void Release(std::uint32_t index, bool fireOnKill);
  int KillList(std::vector<std::uint32_t> indices, bool complete);

  bool StepRunningFloat(TweenEntry& e, double delta);
  double Advance(TweenEntry& e, double delta);
  void AdvanceTo(TweenEntry& e, double local);
  void Complete(TweenEntry& e);
  void Start(TweenEntry& e);
  [[gnu::always_inline]] inline void Render(TweenEntry& e, double t);
  [[gnu::always_inline]] inline void Apply(TweenEntry& e, float eased);
  void AdvanceSequence(TweenEntry& e, double from, double to);
  void AdvanceItems(TweenEntry& e, double from, double to);
  void RenderItemsAt(TweenEntry& e, double position);
  void ResetItems(TweenEntry& e);
  TweenEntry* Child(const SequenceItem& item) noexcept { return Live(item.index, item.generation); }

  std::vector<std::unique_ptr<TweenEntry[]>> chunks_;
  std::vector<std::unique_ptr<TweenCold[]>> coldChunks_;
  std::uint32_t slotCount_ = 1;     // slot 0 is never used: a zero handle is null
  std::deque<std::uint32_t> free_;  // oldest freed first, so a freed slot is reused late
  std::vector<Tween> active_;       // top-level tweens in creation order
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byTarget_;
  std::unordered_map<TweenId, std::vector<std::uint32_t>, TweenId::Hash> byId_;
  std::deque<KillRequest> queue_;
  std::minstd_rand random_;
  std::uint64_t nextSerial_ = 0;
  bool compact_ = false;  // active_ holds tweens that are gone or moved into a sequence
  int busy_ = 0;
  int liveCount_ = 0;
};

}  // namespace engine
