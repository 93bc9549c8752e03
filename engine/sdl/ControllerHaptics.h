#pragma once

#include <vector>

#include "engine/platform/HapticsService.h"

struct _SDL_GameController;
union SDL_Event;

namespace engine {

// Haptics as rumble on the game controllers plugged in that can rumble; unsupported when none
// can. Controllers plugged in or out while the game runs are picked up from SDL's device events.
class ControllerHaptics final : public HapticsService {
 public:
  ControllerHaptics();
  ControllerHaptics(const ControllerHaptics&) = delete;
  ControllerHaptics& operator=(const ControllerHaptics&) = delete;
  ~ControllerHaptics() override;

  [[nodiscard]] bool IsSupported() const override;
  void Play(HapticPreset preset) override;

  // True when the event was a controller being added or removed.
  bool Handle(const SDL_Event& event);

  // Motor strengths (0..65535) and length of a preset's rumble.
  struct Rumble {
    unsigned short low = 0;
    unsigned short high = 0;
    unsigned milliseconds = 0;
  };
  [[nodiscard]] static Rumble RumbleOf(HapticPreset preset) noexcept;

 private:
  void OpenAll();
  void CloseAll();

  bool started_ = false;
  std::vector<_SDL_GameController*> controllers_;
};

}  // namespace engine
