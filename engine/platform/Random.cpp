#include "engine/platform/Random.h"

#include <cmath>
#include <numbers>
#include <random>

#include "engine/context/Context.h"

namespace engine {
namespace {

struct Generator {
  std::mt19937 engine{std::random_device{}()};
};

std::mt19937& Engine() { return Context::Current().Get<Generator>().engine; }

// Uniform in [0, bound), bound > 0, without modulo bias (multiply-and-reject).
std::uint32_t Below(std::uint32_t bound) {
  std::uint64_t product = static_cast<std::uint64_t>(Engine()()) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(Engine()()) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

// 2^24 + 1 equally spaced values from 0 to 1: every one is exact in a float, 1 included.
constexpr std::uint32_t UNIT_STEPS = 1u << 24;

}  // namespace

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

float Random::Value() { return static_cast<float>(Below(UNIT_STEPS + 1)) / UNIT_STEPS; }

float Random::Range(float min, float maxInclusive) {
  // std::lerp is exact at both ends and does not overflow for bounds of opposite sign.
  const float value = std::lerp(min, maxInclusive, Value());
  // Rounding between the ends must not step outside the bounds either.
  const float low = std::fmin(min, maxInclusive);
  const float high = std::fmax(min, maxInclusive);
  return std::fmin(std::fmax(value, low), high);
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    const glm::vec2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (point.x * point.x + point.y * point.y <= 1.0f) return point;
  }
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    const glm::vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (point.x * point.x + point.y * point.y + point.z * point.z <= 1.0f) return point;
  }
}

glm::vec3 Random::OnUnitSphere() {
  // A uniform height and a uniform angle give a uniform point on the sphere.
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  const float radius = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {radius * std::cos(angle), radius * std::sin(angle), z};
}

}  // namespace engine
