/*
 * Checks that sound clips survive being saved as WAV and read back, and that malformed files and
 * impossible clip shapes are refused. Samples are stored interleaved, one value per channel for
 * each frame, and read back as floats whatever the stored format. Loading reports problems by
 * returning null with a reason in `error`, whereas building a clip from memory throws.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

// Binary mode and a std::string keep NUL and newline bytes exactly as given.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class AudioClipTest : public EngineTest {};

TEST_F(AudioClipTest, WavFilesRoundTripInBothFormats) {
  vorn::test::TempDataFolder folder;
  const AudioClipPtr stereo =
      AudioClip::FromFloats("stereo", {0.5f, -0.5f, 0.25f, -1.0f, 0.0f, 1.0f}, 2, 22050);
  const AudioClipPtr mono = AudioClip::FromInt16("mono", {0, 16384, -32768, 32767}, 1, 8000);
  ASSERT_TRUE(stereo->SaveWav(folder.Path() / "stereo.wav"));
  ASSERT_TRUE(mono->SaveWav(folder.Path() / "mono.wav"));

  std::string error;
  const AudioClipPtr s = AudioClip::LoadWav(folder.Path() / "stereo.wav", &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->Name(), "stereo");
  EXPECT_EQ(s->Format(), SampleFormat::Float32);
  EXPECT_EQ(s->Channels(), 2);
  EXPECT_EQ(s->Frequency(), 22050);
  // Six values over two channels make three frames. Sample(1, 1) is then value 1 * 2 + 1 = 3,
  // counted from zero, which is -1.0.
  EXPECT_EQ(s->Samples(), 3);
  EXPECT_FLOAT_EQ(s->Sample(1, 1), -1.0f);
  EXPECT_FLOAT_EQ(s->Sample(2, 1), 1.0f);

  const AudioClipPtr m = AudioClip::LoadWav(folder.Path() / "mono.wav", &error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->Format(), SampleFormat::Int16);
  EXPECT_EQ(m->Samples(), 4);
  // 16-bit values are divided by 32768: 16384 gives 0.5 and -32768 gives exactly -1.
  EXPECT_FLOAT_EQ(m->Sample(1, 0), 0.5f);
  EXPECT_FLOAT_EQ(m->Sample(2, 0), -1.0f);
  EXPECT_FLOAT_EQ(m->Length(), 4.0f / 8000);
}

TEST_F(AudioClipTest, EightBitWavIsUnsignedAndUnknownChunksAreSkipped) {
  vorn::test::TempDataFolder folder;
  // RIFF, an odd-sized LIST chunk (padded), fmt (PCM, mono, 8 kHz, 8 bits), data: 0, 128, 255.
  std::string wav("RIFF\0\0\0\0WAVE", 12);
  // The chunk states 3 bytes but takes up 4, as RIFF pads odd chunks to an even size. A reader
  // that skipped only 3 would start on the pad byte and miss "fmt ". The explicit lengths are
  // needed because the literals contain NULs.
  wav += std::string("LIST\3\0\0\0abc\0", 12);
  wav += std::string("fmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 24);
  wav += std::string("data\3\0\0\0\x00\x80\xff", 11);
  WriteBytes(folder.Path() / "tiny.wav", wav);
  std::string error;
  const AudioClipPtr clip = AudioClip::LoadWav(folder.Path() / "tiny.wav", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Samples(), 3);
  EXPECT_FLOAT_EQ(clip->Sample(0, 0), -1.0f);
  EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.0f);
  // Unsigned bytes are centred on 128, so 255 gives 127 / 128 = 0.992, just short of 1; hence the
  // tolerance.
  EXPECT_NEAR(clip->Sample(2, 0), 1.0f, 0.01f);
}

TEST_F(AudioClipTest, BadFilesAreRefusedWithAReason) {
  vorn::test::TempDataFolder folder;
  struct Case {
    const char* file;
    std::string bytes;
    const char* reason;
  };
  // "nodata.wav" ends right after a valid fmt chunk. "adpcm.wav" does have a data chunk, so it is
  // refused for its format alone; the "2/4 bits" in the reason is the format tag followed by the
  // bit depth.
  const Case cases[] = {
      {"text.wav", "hello, this is not sound", "not a RIFF/WAVE file"},
      {"nodata.wav",
       std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0",
                   36),
       "no data chunk"},
      {"adpcm.wav",
       std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x02\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x04\0"
                   "data\0\0\0\0",
                   44),
       "unsupported sample format 2/4 bits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(folder.Path() / c.file, c.bytes);
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav(folder.Path() / c.file, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(AudioClip::LoadWav(folder.Path() / "missing.wav", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST_F(AudioClipTest, ClipsHoldWholeFramesOnly) {
  // Three values cannot fill frames of two channels. The next two lines try zero channels and a
  // zero frequency.
  EXPECT_THROW(AudioClip::FromFloats("odd", {0, 0, 0}, 2, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromFloats("none", {}, 0, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromInt16("rate", {0}, 1, 0), std::invalid_argument);
}

}  // namespace
