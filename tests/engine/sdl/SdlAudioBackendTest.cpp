/*
 * Checks that sound mixed by the engine reaches an SDL audio device, and that a failed open
 * returns null with a reason. The main test selects SDL's file-writing driver through environment
 * variables, installs the opened backend in Audio, advances time while a clip plays, then reads
 * the file back as raw float samples. The variables have to be set before the open, and the device
 * closed before the file is read.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthPresets.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

using vorn::test::ScopedEnv;

class SdlAudioBackendTest : public EngineTest {};

// SDL's disk driver writes what the device plays to a file, as fast as it is queued.
TEST_F(SdlAudioBackendTest, TheMixedVoicesReachTheDevice) {
  vorn::test::TempDataFolder folder;
  const std::string file = (folder.Path() / "played.raw").string();
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file);
    ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
    std::string error;
    auto backend = SdlAudioBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_EQ(backend->DriverName(), "disk");
    // Taken before the move, which leaves `backend` empty; the reference is valid until the
    // backend is replaced below.
    SdlAudioBackend& device = *backend;
    Audio::SetBackend(std::move(backend));

    AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    const AudioClipPtr clip = SynthPresets::Coin();
    source.PlayOneShot(clip);
    // Thirty steps of 1/60 s advance the audio by half a second.
    for (int frame = 0; frame < 30; ++frame) Audio::Advance(1.0f / 60);
    EXPECT_LE(device.QueuedSeconds(), SdlAudioBackend::MAX_QUEUED_SECONDS + 0.05);
    while (device.QueuedSeconds() > 0) SDL_Delay(1);
    Audio::SetBackend(nullptr);  // closes the device, which finishes the file
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Integer division drops a trailing partial sample.
  const std::size_t count = bytes.size() / sizeof(float);
  ASSERT_GT(count, 0u);
  const auto* samples = reinterpret_cast<const float*>(bytes.data());
  float peak = 0;
  for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(samples[i]));
  // Silence would give a peak of 0, so this proves the clip was heard; the upper bound keeps the
  // mix within full scale.
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 1.0f);
}

TEST_F(SdlAudioBackendTest, ADriverThatCannotOpenGivesTheReason) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  std::string error;
  EXPECT_EQ(SdlAudioBackend::Open(error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
