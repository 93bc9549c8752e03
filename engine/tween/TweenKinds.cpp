/*
 * Gives each transform tween its start value and writes its value at every step.
 * StartTransformKind must run first: it reads the start from the transform and, for punches and
 * shakes, lays out a list of offsets. ApplyTransformKind then either blends from start to end or
 * adds the offset found along that list to the start value.
 */
#include "engine/tween/TweenKinds.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenLerp.h"

namespace engine {

namespace {

// Height and angle drawn uniformly give points spread evenly over the unit sphere; r is the radius
// of the circle at height z.
Vec3 RandomDirection(std::minstd_rand& random) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> turn(0.0f, 2.0f * glm::pi<float>());
  const float z = unit(random);
  const float phi = turn(random);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Swings of decreasing strength, each going back past the start by the elasticity.
void LayOutPunch(TweenCold& more, const Vec3& punch) {
  // At least one swing, which also keeps the division below from being by zero.
  const int swings = std::max(more.vibrato, 1);
  const float elasticity = std::clamp(more.elasticity, 0.0f, 1.0f);
  more.waypoints.assign(1, Vec3(0));
  for (int i = 0; i < swings; ++i) {
    const float strength = static_cast<float>(swings - i) / static_cast<float>(swings);
    // Even swings go the full way and odd ones go back, scaled by the elasticity. Four swings at
    // elasticity 0.5 give 1, -0.375, 0.5 and -0.125 times the punch, with a zero at each end.
    const float side = i % 2 == 0 ? 1.0f : -elasticity;
    more.waypoints.push_back(punch * strength * side);
  }
  more.waypoints.push_back(Vec3(0));
}

// Moves in random directions, each heading back turned by up to `randomness` degrees.
void LayOutShake(TweenCold& more, double duration, std::minstd_rand& random) {
  // Vibrato is moves per second here: 10 over 0.5 s gives 5 moves. For a punch it is the total
  // number of swings.
  const int moves =
      std::max(2, static_cast<int>(std::lround(more.vibrato * std::max(duration, 0.0))));
  // The distribution needs a lower bound no greater than its upper one, so randomness must not be
  // negative.
  std::uniform_real_distribution<float> angle(-more.randomness, more.randomness);
  Vec3 direction = RandomDirection(random);
  more.waypoints.assign(1, Vec3(0));
  for (int i = 0; i < moves; ++i) {
    const float strength =
        more.fadeOut ? static_cast<float>(moves - i) / static_cast<float>(moves) : 1.0f;
    more.waypoints.push_back(direction * more.shakeStrength * strength);
    Vec3 axis = glm::cross(direction, RandomDirection(random));
    // Two nearly parallel directions have a cross product close to zero, which cannot be
    // normalised. Up is tried next, then right in case the direction is itself vertical.
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(direction, VEC3_UP);
    if (glm::dot(axis, axis) < 1e-8f) axis = VEC3_RIGHT;
    direction = glm::angleAxis(glm::radians(angle(random)), glm::normalize(axis)) * -direction;
  }
  more.waypoints.push_back(Vec3(0));
}

// The offset along the swings at `eased`; none at either end.
Vec3 OffsetAlong(const std::vector<Vec3>& waypoints, float eased) {
  // Overshooting eases are cut off here, as there are no waypoints beyond the ends.
  const float f = std::clamp(eased, 0.0f, 1.0f);
  if (f >= 1.0f || waypoints.size() < 2) return Vec3(0);
  // With 6 waypoints, 0.5 gives x = 2.5, halfway between waypoints 2 and 3.
  const float x = f * static_cast<float>(waypoints.size() - 1);
  // Rounding could bring x up to the last index; the limit keeps i + 1 inside the list.
  const auto i = std::min(static_cast<std::size_t>(x), waypoints.size() - 2);
  return glm::mix(waypoints[i], waypoints[i + 1], x - static_cast<float>(i));
}

Quat RotationAt(const TweenCold& more, float eased) {
  // Returning the stored rotations at the ends makes them exact, free of slerp's rounding.
  if (eased == 1.0f) return more.rotationTo;
  if (eased == 0.0f) return more.rotationFrom;
  return glm::slerp(more.rotationFrom, more.rotationTo, eased);
}

}  // namespace

void StartTransformKind(TweenEntry& e, const Transform& transform, std::minstd_rand& random) {
  TweenCold& more = *e.more;
  switch (e.kind) {
    case TweenKind::Position:
      e.from = Vec4(transform.Position(), 0);
      break;
    case TweenKind::LocalPosition:
      e.from = Vec4(transform.LocalPosition(), 0);
      break;
    case TweenKind::LocalScale:
      e.from = Vec4(transform.LocalScale(), 0);
      break;
    case TweenKind::Rotation:
      more.rotationFrom = transform.Rotation();
      break;
    case TweenKind::LocalRotation:
      more.rotationFrom = transform.LocalRotation();
      break;
    case TweenKind::PunchPosition:
      e.from = Vec4(transform.LocalPosition(), 0);
      // For punches `to` holds the punch offset, not an end value.
      LayOutPunch(more, Vec3(e.to));
      break;
    case TweenKind::PunchScale:
      e.from = Vec4(transform.LocalScale(), 0);
      LayOutPunch(more, Vec3(e.to));
      break;
    case TweenKind::ShakePosition:
      e.from = Vec4(transform.LocalPosition(), 0);
      LayOutShake(more, e.duration, random);
      break;
    case TweenKind::Value:
    case TweenKind::Callback:
    case TweenKind::Sequence:
      break;
  }
}

void ApplyTransformKind(const TweenEntry& e, Transform& transform, float eased) {
  switch (e.kind) {
    case TweenKind::Position:
      transform.SetPosition(Vec3(Lerp(e.from, e.to, eased)));
      break;
    case TweenKind::LocalPosition:
      transform.SetLocalPosition(Vec3(Lerp(e.from, e.to, eased)));
      break;
    case TweenKind::LocalScale:
      transform.SetLocalScale(Vec3(Lerp(e.from, e.to, eased)));
      break;
    case TweenKind::Rotation:
      transform.SetRotation(RotationAt(*e.more, eased));
      break;
    case TweenKind::LocalRotation:
      transform.SetLocalRotation(RotationAt(*e.more, eased));
      break;
    case TweenKind::PunchPosition:
    case TweenKind::ShakePosition:
      // The offset is added to the start position rather than the current one, so steps do not
      // accumulate and the zero at the end restores the start.
      transform.SetLocalPosition(Vec3(e.from) + OffsetAlong(e.more->waypoints, eased));
      break;
    case TweenKind::PunchScale:
      transform.SetLocalScale(Vec3(e.from) + OffsetAlong(e.more->waypoints, eased));
      break;
    case TweenKind::Value:
    case TweenKind::Callback:
    case TweenKind::Sequence:
      break;
  }
}

}  // namespace engine
