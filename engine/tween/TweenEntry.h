#pragma once
// Internal to engine/tween: one slot of the tween pool and what it refers to.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

namespace engine {

enum class TweenKind : std::uint8_t {
  Value,
  Position,
  LocalPosition,
  LocalScale,
  Rotation,
  LocalRotation,
  PunchPosition,
  PunchScale,
  ShakePosition,
  Callback,
  Sequence,
};

struct SequenceItem {
  double start = 0;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
};

// What a step of a running tween rarely needs, kept apart so that the pool's hot slots stay
// small and a frame's update walks less memory.
struct TweenCold {
  std::uint32_t parent = 0;
  std::uint32_t self = 0;       // own slot index
  std::uint64_t serial = 0;     // creation order
  std::uint64_t targetKey = 0;  // the target's handle, kept for the index once it is gone
  long sequenceLoop = 0;        // the loop the entries of a sequence are in
  TweenId id;
  AnimationCurve curve;
  Quat rotationFrom{1, 0, 0, 0};
  Quat rotationTo{1, 0, 0, 0};
  Vec3 shakeStrength{0};
  float randomness = 0;
  int vibrato = 0;
  float elasticity = 0;
  bool fadeOut = false;
  std::vector<Vec3> waypoints;  // punch and shake offsets; the first and the last are zero
  std::function<Vec4()> get;
  std::function<float()> getFloat;
  std::function<void()> call;
  std::function<void()> onComplete;
  std::function<void()> onKill;
  std::vector<SequenceItem> items;  // sorted by start, ties in the order added
  double lastStart = 0;
};

// One slot of the pool. A slot keeps its address for the life of the pool (callbacks may create
// tweens while a step is running), and its generation moves on when the tween is released.
struct TweenEntry {
  // Hot: read by every step of a running value tween, kept together at the front.
  std::uint32_t generation = 1;
  bool used = false;
  bool lastCompleted = false;  // how the previous occupant of the slot ended
  TweenKind kind = TweenKind::Value;
  Ease ease = DEFAULT_EASE;
  LoopType loopType = LoopType::Restart;
  bool hasCurve = false;
  bool hasTarget = false;
  bool unscaled = false;
  bool paused = false;
  bool started = false;
  bool completed = false;
  bool dying = false;  // a kill was asked for; released once nothing runs
  bool inSequence = false;
  int loops = 1;
  double delay = 0;
  double duration = 0;  // of one loop; the timeline length for a sequence
  double elapsed = 0;   // including the delay, over all loops
  Vec4 from{0};
  Vec4 to{0};
  std::function<void(float)> setFloat;  // float value tweens
  std::function<void()> onUpdate;
  Ref<Object> target;

  std::function<void(const Vec4&)> set;  // value tweens of vectors
  TweenCold* more = nullptr;             // the rest, in a parallel slot of its own
};

// The delay and every loop; infinite for an endless tween.
inline double FullDuration(const TweenEntry& e) {
  if (e.loops < 0) return std::numeric_limits<double>::infinity();
  return e.delay + e.duration * e.loops;
}

}  // namespace engine
