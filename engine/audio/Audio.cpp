/*
 * Keeps the audio state of the current engine context and moves it forward in time. Every function
 * finds that state through S(), so switching context switches back end, sources, listeners and
 * clock together.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/context/Context.h"

namespace engine {
namespace {

// The source and listener pointers are not owned; each object has to be unregistered before it
// dies.
struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  std::vector<AudioSource*> sources;
  std::vector<AudioListener*> listeners;
  double time = 0;
};

State& S() { return Context::Current().Get<State>(); }

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

AudioBackend& Audio::Backend() noexcept { return *S().backend; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The back end is never left null, which lets Backend dereference it unchecked.
  S().backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void Audio::Advance(float seconds) {
  State& s = S();
  // Zero or negative time changes nothing, so the clock cannot run backwards.
  if (seconds <= 0) return;
  s.backend->Update(seconds);
  for (AudioSource* source : s.sources) source->Advance(seconds);
  // Moved last: during the updates above, Time() still gives the start of the stretch.
  s.time += seconds;
}

double Audio::Time() noexcept { return S().time; }

const std::vector<AudioSource*>& Audio::Sources() noexcept { return S().sources; }

AudioListener* Audio::Listener() noexcept {
  const auto& listeners = S().listeners;
  // The latest registered listener wins; when it leaves, the one before it takes over.
  return listeners.empty() ? nullptr : listeners.back();
}

void Audio::Register(AudioSource& source) { S().sources.push_back(&source); }
void Audio::Unregister(AudioSource& source) { Erase(S().sources, &source); }
void Audio::Register(AudioListener& listener) { S().listeners.push_back(&listener); }
void Audio::Unregister(AudioListener& listener) { Erase(S().listeners, &listener); }

}  // namespace engine
