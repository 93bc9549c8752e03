/*
 * Keeps an open SDL handle for each game controller it could open and sends preset rumbles to
 * those that support them. The constructor starts SDL's controller subsystem and fills the list;
 * if that fails the list stays empty, so Play does nothing and IsSupported is false. Device events
 * passed to Handle close and reopen the whole list.
 */
#include "engine/sdl/ControllerHaptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

ControllerHaptics::ControllerHaptics() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) {
    Log::Warning("No game controllers: {}", SDL_GetError());
    return;
  }
  OpenAll();
}

ControllerHaptics::~ControllerHaptics() {
  // Handles are closed while the subsystem is still up. SDL counts initialisations, so only a
  // successful start is matched by a quit.
  CloseAll();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerHaptics::IsSupported() const {
  return std::any_of(controllers_.begin(), controllers_.end(), [](SDL_GameController* controller) {
    return SDL_GameControllerHasRumble(controller) == SDL_TRUE;
  });
}

void ControllerHaptics::Play(HapticPreset preset) {
  const Rumble rumble = RumbleOf(preset);
  for (SDL_GameController* controller : controllers_) {
    if (SDL_GameControllerHasRumble(controller) == SDL_TRUE)
      SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds);
  }
}

bool ControllerHaptics::Handle(const SDL_Event& event) {
  if (!started_) return false;
  if (event.type != SDL_CONTROLLERDEVICEADDED && event.type != SDL_CONTROLLERDEVICEREMOVED)
    return false;
  // Device indices shift as controllers come and go, so the list is rebuilt from scratch.
  CloseAll();
  OpenAll();
  return true;
}

void ControllerHaptics::OpenAll() {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_IsGameController(index) != SDL_TRUE) continue;
    // A controller that fails to open is skipped, which keeps null handles out of the list.
    if (SDL_GameController* controller = SDL_GameControllerOpen(index))
      controllers_.push_back(controller);
  }
}

void ControllerHaptics::CloseAll() {
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
}

ControllerHaptics::Rumble ControllerHaptics::RumbleOf(HapticPreset preset) noexcept {
  switch (preset) {
    case HapticPreset::Selection:
      return {0, 12000, 20};
    // Impacts grow in both strength and length, from 8000/16000 for 30 ms up to 40000/30000 for 70
    // ms.
    case HapticPreset::LightImpact:
      return {8000, 16000, 30};
    case HapticPreset::MediumImpact:
      return {20000, 24000, 45};
    case HapticPreset::HeavyImpact:
      return {40000, 30000, 70};
    case HapticPreset::Success:
      return {16000, 32000, 120};
    case HapticPreset::Warning:
      return {30000, 12000, 150};
    case HapticPreset::Failure:
      return {48000, 8000, 250};
  }
  return {};
}

}  // namespace engine
