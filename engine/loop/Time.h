#pragma once
#include <cstdint>

namespace engine {

// Frame time, set by the frame loop. Scaled values follow the time scale; unscaled ones are
// real time. Inside a physics step DeltaTime is the fixed step.
class Time {
 public:
  [[nodiscard]] static float DeltaTime() noexcept;
  [[nodiscard]] static float UnscaledDeltaTime() noexcept;
  // Scaled seconds since start.
  [[nodiscard]] static double TimeSinceStart() noexcept;
  [[nodiscard]] static double UnscaledTime() noexcept;
  [[nodiscard]] static float TimeScale() noexcept;
  // Negative values are taken as 0.
  static void SetTimeScale(float scale) noexcept;
  [[nodiscard]] static float FixedDeltaTime() noexcept;
  static void SetFixedDeltaTime(float seconds) noexcept;
  // Frames begun so far; 0 before the first frame.
  [[nodiscard]] static std::uint64_t FrameCount() noexcept;
  [[nodiscard]] static bool InFixedStep() noexcept;

 private:
  friend class FrameLoop;
  struct State {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
  };
  static State& S() noexcept;
};

}  // namespace engine
