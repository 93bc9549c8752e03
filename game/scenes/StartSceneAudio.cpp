/*
 * Reads the audio records and builds the sound, music, vibration and haptic objects under one
 * parent. Sound and music get separate mixer groups below a shared master, so each can be set
 * alone or both together. A failed read is logged and does not stop the systems from being made.
 */
#include "game/scenes/StartSceneAudio.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioLibrary.h"
#include "game/audio/GameSoundHandler.h"
#include "game/audio/HapticManager.h"
#include "game/audio/MusicSystem.h"
#include "game/audio/SoundSystem.h"
#include "game/audio/VibrationSystem.h"
#include "game/scenes/GameScenes.h"

namespace vorn {

void AddAudioSystems(engine::Transform& parent) {
  engine::JsonResult<AudioLibrary> library =
      AudioLibrary::ReadFile(GameScenes::DataFolder() / AudioLibrary::FILE_NAME);
  // Without its records the game plays silently.
  if (!library) engine::Log::Error(library.error);
  // A failed read becomes an empty library, so the assignments below need no checks of their own.
  const AudioLibrary records = library ? std::move(*library.value) : AudioLibrary{};

  const engine::AudioMixerGroupPtr master = engine::AudioMixerGroup::Create("Master");
  // The scene is built in one batch: the fields are set before the systems initialise.
  SoundSystem& sounds =
      engine::GameObject::Create("SoundSystem", &parent).AddComponent<SoundSystem>();
  // Passing `master` as the parent links this group to the music group's level above; without it
  // the two would share no common control.
  sounds.soundMixerGroup = engine::AudioMixerGroup::Create("Sound", master);
  sounds.uiSounds = records.sounds;

  MusicSystem& music =
      engine::GameObject::Create("MusicSystem", &parent).AddComponent<MusicSystem>();
  music.musicMixerGroup = engine::AudioMixerGroup::Create("Music", master);
  music.musicList = records.music;
  // Chosen by type, not by position, so reordering the records doesn't change the first track.
  music.trackAtStart = MusicType::Music1;

  engine::GameObject::Create("VibrationSystem", &parent).AddComponent<VibrationSystem>();
  engine::GameObject::Create("HapticManager", &parent).AddComponent<HapticManager>();
  engine::GameObject::Create("GameSoundHandler", &parent).AddComponent<GameSoundHandler>();
}

}  // namespace vorn
