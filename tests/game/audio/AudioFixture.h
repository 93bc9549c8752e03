#pragma once

#include <memory>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "game/audio/Music.h"
#include "game/audio/Sound.h"
#include "support/GameTest.h"
#include "tests/game/core/FakeSaveSystem.h"

namespace audiotest {

constexpr float FRAME = 1.0f / 60.0f;

// A fresh game with the in-memory save system and long synthesised clips, so that what plays
// is still playing a few frames later.
class AudioFixture : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    coretest::FakeSaveSystem::data.clear();
    coretest::FakeSaveSystem::calls.clear();
    vorn::Vorn::InstallService<vorn::ISaveService, coretest::FakeSaveSystem>();
  }

  static engine::AudioClipPtr Clip(const std::string& name, float seconds = 2) {
    return engine::Synth::Tone(engine::Waveform::Sine, 440, 440, seconds).ToClip(name);
  }
  static vorn::SoundPtr MakeSound(vorn::SoundType type, std::string name, float seconds = 2) {
    auto sound = std::make_shared<vorn::Sound>();
    sound->type = type;
    sound->clip = Clip(name, seconds);
    sound->name = std::move(name);
    return sound;
  }
  static vorn::MusicPtr MakeMusic(vorn::MusicType type, std::string name) {
    auto music = std::make_shared<vorn::Music>();
    music->type = type;
    music->clip = Clip(name, 5);
    music->name = std::move(name);
    return music;
  }

  // A system whose authored fields `author` sets before it initialises.
  template <class S, class Author>
  static S& MakeSystem(Author author) {
    engine::GameObject& object = engine::GameObject::Create(std::string(vorn::ShortTypeName<S>()));
    object.SetActive(false);
    S& system = object.AddComponent<S>();
    author(system);
    object.SetActive(true);
    return system;
  }

  static void Frames(int frames) { engine::FrameLoop::RunFrames(frames, FRAME); }
};

}  // namespace audiotest
