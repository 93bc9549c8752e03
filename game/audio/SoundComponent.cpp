/*
 * Gives a scene object its own audio source and plays the object's sounds by type. OnCreate either
 * removes a component without sounds or calls CreateSource, which prepares the source. Play then
 * picks a record from the list and hands it, with this component, to the sound system.
 */
#include "game/audio/SoundComponent.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundSystem.h"

namespace vorn {

void SoundComponent::OnCreate() {
  // An empty list counts as none: there is no first clip to load.
  if (sounds.empty()) {
    engine::Log::Warning(" Sound Component of gameobject: " + GetGameObject().Name() +
                         " does not have sound, destroying component...");
    engine::Object::DestroyImmediate(this);
    // The component has just been destroyed, so nothing may touch its members after this.
    return;
  }
  CreateSource();
}

void SoundComponent::CreateSource() {
  // An existing source on the object is reused, and its settings are overwritten below.
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (source == nullptr) source = &GetGameObject().AddComponent<engine::AudioSource>();
  audioSource = source;
  // Without a sound system the source keeps the mixer group it had.
  if (SoundSystem* soundSystem = Vorn::GetSystem<SoundSystem>())
    source->SetOutputAudioMixerGroup(soundSystem->AudioMixerGroup());
  source->SetPlayOnAwake(false);
  // The list must not be empty here, which OnCreate ensures; a direct caller has to as well. A
  // null first record loads no clip.
  source->SetClip(sounds.front() != nullptr ? sounds.front()->Clip() : nullptr);
  // Without authored settings, the source keeps its own volume, pitch and distance values.
  if (!audioableData) return;
  const AudioableData& data = *audioableData;
  source->SetPriority(data.Priority());
  source->SetVolume(data.Volume());
  source->SetPitch(data.Pitch());
  source->SetPanStereo(data.StereoPan());
  source->SetSpatialBlend(data.SpatialBlend());
  source->SetReverbZoneMix(data.ReverbZoneMix());
  const vorn::ThreeDSoundSettings& threeD = data.ThreeDSoundSettings();
  source->SetDopplerLevel(threeD.DopplerLevel());
  source->SetSpread(threeD.Spread());
  source->SetMinDistance(threeD.DistanceMin());
  source->SetMaxDistance(threeD.DistanceMax());
  source->SetRolloffMode(threeD.VolumeRolloff());
  // The curve is passed on only in Custom mode, where the rolloff follows it.
  if (threeD.VolumeRolloff() == engine::AudioRolloffMode::Custom)
    source->SetCustomRolloffCurve(threeD.DistanceCurve());
}

// Null records are skipped, and with several of the same type the first one plays. The raw pointer
// handed on stays valid while the list holds the record.
void SoundComponent::Play(SoundType soundType) {
  const auto found = std::find_if(sounds.begin(), sounds.end(), [&](const SoundPtr& sound) {
    return sound != nullptr && sound->TypeEnum() == soundType;
  });
  if (found == sounds.end()) return;
  if (SoundSystem* soundSystem = Vorn::GetSystem<SoundSystem>())
    soundSystem->Play(this, found->get());
}

}  // namespace vorn
