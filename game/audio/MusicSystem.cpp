/*
 * Runs the game's music on one shared source, steered by a list of records and the player's
 * switch. Initialize creates the source; until then AudioSource() is null and the playback calls
 * do nothing. A track requested while music is off is kept in askedWhileOff, and ChangeMusicStatus
 * later resumes the loaded track or starts the kept one.
 */
#include "game/audio/MusicSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/audio/AudioLookup.h"
#include "game/audio/SoundSystem.h"
#include "game/core/EventManager.h"
#include "game/core/SaveVisitor.h"
#include "game/core/events/AudioEvents.h"

namespace vorn {

engine::AudioSource* MusicSystem::AudioSource() const {
  return staticAudioSource ? staticAudioSource->AudioSource() : nullptr;
}

void MusicSystem::Initialize() {
  // The source has to exist before the opening track is requested, because Play drops a request
  // made without one.
  staticAudioSource.emplace(musicMixerGroup, SharedSourceParent(GetTransform()));
  if (trackAtStart) Play({}, *trackAtStart);
}

void MusicSystem::Play(std::string_view name, MusicType musicType) {
  const MusicPtr track = FindAudioRecord(musicList, name, musicType);
  engine::AudioSource* source = AudioSource();
  // This test comes before the switch is checked, so a request that matches no record is never
  // kept for later.
  if (track == nullptr || source == nullptr) return;
  if (!isMusicEnabled) {
    // The name is copied into a string because the caller's view may not outlive this call. A
    // later request replaces an earlier one.
    askedWhileOff.emplace(std::string(name), musicType);
    return;
  }
  askedWhileOff.reset();
  // Asking again for the track that is playing lets it run on instead of restarting it.
  if (track->Clip() == source->Clip() && source->IsPlaying()) return;
  // A looping record loops: the source keeps the flag between loads.
  source->SetLoop(track->Loop());
  staticAudioSource->Play(*track, false);
}

void MusicSystem::Pause() {
  engine::AudioSource* source = AudioSource();
  if (source != nullptr && source->IsPlaying()) source->Pause();
}

void MusicSystem::UnPause(std::string_view name, MusicType musicType) {
  engine::AudioSource* source = AudioSource();
  if (source == nullptr || source->IsPlaying()) return;
  const MusicPtr track = FindAudioRecord(musicList, name, musicType);
  // Only the clip already in the source can be resumed; a request for another track is ignored
  // rather than loaded.
  if (track == nullptr || !isMusicEnabled || track->Clip() != source->Clip()) return;
  source->UnPause();
}

void MusicSystem::Stop() {
  if (engine::AudioSource* source = AudioSource()) source->Stop();
}

MusicPtr MusicSystem::LoadedTrack() const {
  const engine::AudioSource* source = AudioSource();
  if (source == nullptr || source->Clip() == nullptr) return nullptr;
  // Records are matched by clip, so if two share one clip the first in the list is returned.
  const auto found = std::find_if(musicList.begin(), musicList.end(), [&](const MusicPtr& m) {
    return m != nullptr && m->Clip() == source->Clip();
  });
  return found != musicList.end() ? *found : nullptr;
}

bool MusicSystem::ChangeMusicStatus() {
  isMusicEnabled = !isMusicEnabled;
  // Listeners are told after the flag has flipped but before the source is paused or resumed.
  EventManager::Send(MusicStatusChangedEvent::Create(isMusicEnabled));
  if (!isMusicEnabled) {
    Pause();
  } else if (engine::AudioSource* source = AudioSource();
             source != nullptr && !source->IsPlaying() && LoadedTrack() != nullptr) {
    // Resumes the listed track the source holds, whatever its type: a lookup by type None
    // finds no track of the game's list and would leave the music off for good.
    source->UnPause();
  } else if (askedWhileOff && LoadedTrack() == nullptr) {
    // This must be a copy: Play resets askedWhileOff, which would destroy the string its name
    // argument views.
    const auto [name, type] = *askedWhileOff;
    Play(name, type);
  }
  return isMusicEnabled;
}

void MusicSystem::VisitSaved(SaveVisitor& visitor) {
  visitor.Field(IS_MUSIC_ENABLED_KEY, isMusicEnabled);
}

}  // namespace vorn
