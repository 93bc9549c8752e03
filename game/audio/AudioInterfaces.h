/*
 * Read-only views of audio records, their source settings and the objects that hold a source.
 * Lookup and playback code reads a record through the accessors without depending on how it is
 * stored. The interfaces have protected, non-virtual destructors, so an object is destroyed
 * through its concrete type or its shared pointer and not through one of these bases.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "game/audio/MusicType.h"
#include "game/audio/SoundType.h"

namespace engine {
class AudioSource;
}

namespace vorn {

// Forward declarations suffice for pointers and references, and they avoid a cycle: Sound.h and
// Music.h include this header.
class Sound;
class Music;
class ThreeDSoundSettings;

// A playable record.
class IListenableData {
 public:
  // The type as a plain number, for code that handles sounds and music alike; TypeEnum in the
  // derived interfaces keeps the typed value.
  [[nodiscard]] virtual int Type() const = 0;
  [[nodiscard]] virtual const std::string& Name() const = 0;
  [[nodiscard]] virtual const engine::AudioClipPtr& Clip() const = 0;
  [[nodiscard]] virtual float Volume() const = 0;
  [[nodiscard]] virtual float Pitch() const = 0;

 protected:
  ~IListenableData() = default;
};

class ISoundData : public IListenableData {
 public:
  [[nodiscard]] virtual SoundType TypeEnum() const = 0;

 protected:
  ~ISoundData() = default;
};

class IMusicData : public IListenableData {
 public:
  [[nodiscard]] virtual bool Loop() const = 0;
  [[nodiscard]] virtual MusicType TypeEnum() const = 0;

 protected:
  ~IMusicData() = default;
};

// Owns an audio source.
class IListenable {
 public:
  // A plain pointer that may be null, for instance before the source has been created.
  [[nodiscard]] virtual engine::AudioSource* AudioSource() const = 0;

 protected:
  ~IListenable() = default;
};

class ISoundable : public IListenable {
 public:
  // Returned by reference, so the list stays valid only as long as the object that holds it.
  [[nodiscard]] virtual const std::vector<std::shared_ptr<const Sound>>& Sounds() const = 0;

 protected:
  ~ISoundable() = default;
};

class IMusicable : public IListenable {
 public:
  [[nodiscard]] virtual const Music* GetMusic() const = 0;

 protected:
  ~IMusicable() = default;
};

class IAudioSystem {
 public:
  [[nodiscard]] virtual const engine::AudioMixerGroupPtr& AudioMixerGroup() const = 0;

 protected:
  ~IAudioSystem() = default;
};

// The settings a sound component applies to its own source.
class IAudioableData {
 public:
  [[nodiscard]] virtual int Priority() const = 0;
  [[nodiscard]] virtual float Volume() const = 0;
  [[nodiscard]] virtual float Pitch() const = 0;
  [[nodiscard]] virtual float StereoPan() const = 0;
  [[nodiscard]] virtual float SpatialBlend() const = 0;
  [[nodiscard]] virtual float ReverbZoneMix() const = 0;
  // The `vorn::` prefix is needed because the method has the same name as the type and hides it
  // inside the class.
  [[nodiscard]] virtual const vorn::ThreeDSoundSettings& ThreeDSoundSettings() const = 0;

 protected:
  ~IAudioableData() = default;
};

}  // namespace vorn
