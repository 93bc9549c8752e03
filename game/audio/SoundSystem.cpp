/*
 * Plays sounds behind one on/off switch: interface sounds through a shared source, scene sounds
 * through the source their owner hands over. Both paths test the switch when called and drop the
 * request silently when it is off. Initialize has to run before PlayUI can sound, because the
 * optional source is empty until then.
 */
#include "game/audio/SoundSystem.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/AudioLookup.h"
#include "game/core/CameraSystem.h"
#include "game/core/EventManager.h"
#include "game/core/SaveVisitor.h"
#include "game/core/events/AudioEvents.h"

namespace vorn {

engine::Transform* SharedSourceParent(engine::Transform& fallback) {
  CameraSystem* cameras = Vorn::GetSystem<CameraSystem>();
  engine::Camera* camera = cameras != nullptr ? cameras->MainCamera() : nullptr;
  return camera != nullptr ? &camera->GetTransform() : &fallback;
}

engine::AudioSource* SoundSystem::AudioSource() const {
  return uiStaticAudioSource ? uiStaticAudioSource->AudioSource() : nullptr;
}

void SoundSystem::Initialize() {
  // The parent is chosen once, here, so a main camera that appears later does not take over the
  // source.
  uiStaticAudioSource.emplace(soundMixerGroup, SharedSourceParent(GetTransform()));
}

SoundPtr SoundSystem::FindUISound(std::string_view name, SoundType type) const {
  return FindAudioRecord(uiSounds, name, type);
}

void SoundSystem::PlayUI(const ISoundData* soundData, std::string_view name, SoundType musicType) {
  // Keeps the looked-up record alive while the raw pointer taken from it is in use.
  SoundPtr found;
  if (soundData == nullptr) {
    found = FindUISound(name, musicType);
    soundData = found.get();
  }
  if (soundData == nullptr || !isSoundEnabled || !uiStaticAudioSource) return;
  uiStaticAudioSource->Play(*soundData, true);
}

void SoundSystem::Play(ISoundable* soundable, const Sound* sound) {
  if (soundable == nullptr || sound == nullptr || !isSoundEnabled) return;
  engine::AudioSource* source = soundable->AudioSource();
  if (source == nullptr) return;
  // Without the null test, an idle source with no clip would match a sound with no clip.
  if (!source->IsPlaying() && source->Clip() == sound->Clip() && sound->Clip() != nullptr) {
    source->Play();
    return;
  }
  source->PlayOneShot(sound->Clip(), sound->Volume());
}

bool SoundSystem::ChangeSoundStatus() {
  isSoundEnabled = !isSoundEnabled;
  EventManager::Send(SoundStatusChangedEvent::Create(isSoundEnabled));
  return isSoundEnabled;
}

void SoundSystem::VisitSaved(SaveVisitor& visitor) {
  visitor.Field(IS_SOUND_ENABLED_KEY, isSoundEnabled);
}

}  // namespace vorn
