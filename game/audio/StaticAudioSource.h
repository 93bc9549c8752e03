#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/audio/AudioInterfaces.h"
#include "game/core/TypeName.h"

namespace vorn {

// One shared audio source for records of type T, on its own object ("SoundAudioSource",
// "MusicAudioSource") under `parent` (the main camera, so the listener hears it unpanned).
template <class T>
class StaticAudioSource {
 public:
  StaticAudioSource(engine::AudioMixerGroupPtr mixerGroup, engine::Transform* parent)
      : audioMixerGroup(std::move(mixerGroup)) {
    engine::GameObject& object =
        engine::GameObject::Create(std::string(ShortTypeName<T>()) + "AudioSource", parent);
    object.GetTransform().SetLocalPosition({0, 0, 0});
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.SetOutputAudioMixerGroup(audioMixerGroup);
    source.SetPlayOnAwake(false);
    audioSource = &source;
  }

  // Null once its object is gone.
  [[nodiscard]] engine::AudioSource* AudioSource() const { return audioSource.Get(); }

  // A one-shot overlaps whatever plays at the record's volume; a normal play loads the record's
  // clip, volume and pitch into the source and starts it.
  void Play(const IListenableData& listenableData, bool playOneShot) {
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr || listenableData.Clip() == nullptr) return;
    if (playOneShot) {
      source->PlayOneShot(listenableData.Clip(), listenableData.Volume());
      return;
    }
    source->SetClip(listenableData.Clip());
    source->SetVolume(listenableData.Volume());
    source->SetPitch(listenableData.Pitch());
    source->Play();
  }

 private:
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioMixerGroupPtr audioMixerGroup;
};

}  // namespace vorn
