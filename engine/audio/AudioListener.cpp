#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

// Destroyed without its disable hook (an engine reset): never leave a dangling registration.
AudioListener::~AudioListener() { Audio::Unregister(*this); }

void AudioListener::OnEnable() { Audio::Register(*this); }

void AudioListener::OnDisable() { Audio::Unregister(*this); }

}  // namespace engine
