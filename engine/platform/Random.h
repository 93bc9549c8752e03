#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The engine's global random number generator (a 32-bit Mersenne Twister). It starts from a
// non-deterministic seed; `Seed` makes every later draw reproducible. The mapping of raw numbers
// to ranges is our own, not the standard library's distributions, so a seed gives the same
// sequence with every compiler and standard library. Main thread only.
class Random {
 public:
  static void Seed(std::uint32_t seed);

  // Uniform in [min, maxExclusive); `min` when the range is empty.
  [[nodiscard]] static int Range(int min, int maxExclusive);
  // Uniform in [min, maxInclusive] (either order of the bounds).
  [[nodiscard]] static float Range(float min, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  [[nodiscard]] static float Value();

  // Uniform over the disc of radius 1 (boundary included).
  [[nodiscard]] static glm::vec2 InsideUnitCircle();
  // Uniform over the ball of radius 1 (boundary included).
  [[nodiscard]] static glm::vec3 InsideUnitSphere();
  // Uniform over the sphere of radius 1.
  [[nodiscard]] static glm::vec3 OnUnitSphere();
};

}  // namespace engine
