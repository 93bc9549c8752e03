#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace engine {

// A clip a source started: Play (oneShot false, volumeScale 1) or PlayOneShot.
struct AudioPlayEvent {
  Ref<AudioSource> source;
  AudioClipPtr clip;
  float volumeScale = 1;
  bool oneShot = false;
  // Audio::Time() when it started.
  double time = 0;
};

// Where the sound goes. Playback state (what plays where, positions, ends) is kept by the
// sources themselves and is the same whatever the back end, so game logic behaves identically
// headless and on a device; a back end only hears of starts and turns the voices into sound.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void OnPlay(const AudioPlayEvent& event) = 0;
  // Once per frame, before the sources move on by `seconds`: a device back end renders that
  // stretch from the current voices (SoftwareMixer) and queues it for the sound card.
  virtual void Update(float seconds) = 0;
};

}  // namespace engine
