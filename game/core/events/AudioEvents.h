/*
 * Carries the on/off state of sound, music and vibration to listeners as three separate event
 * types, so a listener picks the setting by type rather than by a field. Each holds one flag,
 * fixed when the event is built, with true meaning on. Create only returns the event; nothing is
 * announced until the caller sends it.
 */
#pragma once

#include "game/core/CustomEvent.h"

namespace vorn {

// The player switched sound effects on or off.
class SoundStatusChangedEvent final : public CustomEvent {
 public:
  [[nodiscard]] static SoundStatusChangedEvent Create(bool soundState) noexcept {
    return SoundStatusChangedEvent(soundState);
  }

  [[nodiscard]] bool SoundStatus() const noexcept { return soundStatus; }

 private:
  // Explicit and private, so a bare bool cannot turn into an event by accident.
  explicit SoundStatusChangedEvent(bool on) noexcept : soundStatus(on) {}

  bool soundStatus;
};

// The player switched music on or off.
class MusicStatusChangedEvent final : public CustomEvent {
 public:
  [[nodiscard]] static MusicStatusChangedEvent Create(bool musicStatus) noexcept {
    return MusicStatusChangedEvent(musicStatus);
  }

  [[nodiscard]] bool MusicStatus() const noexcept { return musicStatus; }

 private:
  explicit MusicStatusChangedEvent(bool on) noexcept : musicStatus(on) {}

  bool musicStatus;
};

// The player switched vibration on or off.
class VibrationChangeEvent final : public CustomEvent {
 public:
  [[nodiscard]] static VibrationChangeEvent Create(bool vibrationStatus) noexcept {
    return VibrationChangeEvent(vibrationStatus);
  }

  [[nodiscard]] bool VibrationStatus() const noexcept { return vibrationStatus; }

 private:
  explicit VibrationChangeEvent(bool on) noexcept : vibrationStatus(on) {}

  bool vibrationStatus;
};

}  // namespace vorn
