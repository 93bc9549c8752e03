/*
 * Builds audio clips from sample vectors or WAV files and writes them back as WAV. LoadWav decodes
 * the bytes and ends in one of the two factories, which check the shape and fill just one of the
 * two sample vectors. 16-bit PCM stays integer and the other supported formats become floats, so
 * SaveWav writes either 16-bit PCM or 32-bit float. LoadWav reports the problems it tests for with
 * a null clip and a message, while the factories throw on a bad shape.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

constexpr std::uint16_t WAV_PCM = 1;
constexpr std::uint16_t WAV_FLOAT = 3;
// Says that the real format tag is in the sub-format id further on in the chunk.
constexpr std::uint16_t WAV_EXTENSIBLE = 0xFFFE;
// Ten minutes of 48 kHz stereo floats; anything longer is not a clip of this game.
constexpr std::size_t MAX_WAV_BYTES = 256u << 20;

// WAV numbers are little-endian. Joining single bytes gives the same result on any host and needs
// no alignment: 34 12 00 00 (hex) reads as 0x1234.
std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// Returns null so that LoadWav can report and leave in one statement; callers who want no message
// pass a null `error`.
AudioClipPtr Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return nullptr;
}

// The channel test comes first because the last test divides by the count. Seven samples in two
// channels are refused; no samples at all pass as an empty clip.
void CheckShape(std::size_t count, int channels, int sampleRate) {
  if (channels < 1) throw std::invalid_argument("an audio clip needs at least one channel");
  if (sampleRate < 1) throw std::invalid_argument("an audio clip needs a positive sample rate");
  if (count % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument("an audio clip holds whole frames only");
}

}  // namespace

// Divides by `channels`, so CheckShape must have run before. Six samples in two channels make
// three frames.
AudioClip::AudioClip(std::string name, SampleFormat format, int channels, int sampleRate,
                     std::size_t sampleCount)
    : name_(std::move(name)),
      format_(format),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<int>(sampleCount / static_cast<std::size_t>(channels))) {}

AudioClipPtr AudioClip::FromFloats(std::string name, std::vector<float> interleaved, int channels,
                                   int sampleRate) {
  CheckShape(interleaved.size(), channels, sampleRate);
  // The sample count is taken while the vector is still full; the samples move into the clip
  // afterwards.
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), SampleFormat::Float32,
                                                       channels, sampleRate, interleaved.size()));
  clip->floats_ = std::move(interleaved);
  return clip;
}

AudioClipPtr AudioClip::FromInt16(std::string name, std::vector<std::int16_t> interleaved,
                                  int channels, int sampleRate) {
  CheckShape(interleaved.size(), channels, sampleRate);
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), SampleFormat::Int16,
                                                       channels, sampleRate, interleaved.size()));
  clip->ints_ = std::move(interleaved);
  return clip;
}

// The vector that is not in use is empty, so its loop adds nothing. Integers scale by 32768, so
// -32768 gives exactly 1; float samples are not clamped and may give more. An empty clip gives 0.
float AudioClip::Peak() const noexcept {
  float peak = 0;
  for (float f : floats_) peak = std::max(peak, std::fabs(f));
  for (std::int16_t s : ints_) peak = std::max(peak, std::fabs(static_cast<float>(s) / 32768.0f));
  return peak;
}

AudioClipPtr AudioClip::LoadWav(const std::filesystem::path& path, std::string* error) {
  const FileContents read = RegularFile::Read(path, MAX_WAV_BYTES);
  if (!read) return Fail(error, "cannot open " + read.error);
  const std::vector<unsigned char> bytes(read.bytes->begin(), read.bytes->end());
  const std::string where = path.string() + ": ";
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, where + "not a RIFF/WAVE file");

  std::uint16_t formatTag = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  // Chunks are word aligned; unknown ones (lists, cues) are skipped.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + at;
    const std::size_t size = ReadU32(chunk + 4);
    const std::size_t body = at + 8;
    // A chunk may claim more than the file holds. A data chunk that claims 1000 bytes with 600
    // left yields those 600, so a cut-off file still loads.
    const std::size_t available = std::min(size, bytes.size() - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (available < 16) return Fail(error, where + "short format chunk");
      formatTag = ReadU16(chunk + 8);
      channels = ReadU16(chunk + 10);
      rate = ReadU32(chunk + 12);
      bits = ReadU16(chunk + 22);
      if (formatTag == WAV_EXTENSIBLE) {
        // The sub-format id starts 24 bytes into the chunk body, and its first two bytes are read,
        // hence 26.
        if (available < 26) return Fail(error, where + "short extensible format chunk");
        formatTag = ReadU16(chunk + 32);  // first two bytes of the sub-format id
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Points into `bytes`, which must stay alive until the samples are decoded. If there are
      // several data chunks, the last one counts.
      data = bytes.data() + body;
      dataSize = available;
    }
    // Steps by the claimed size plus a pad byte when it is odd: a body at 20 with size 5 puts the
    // next chunk at 26. An oversized claim lands past the end and stops the loop.
    at = body + size + (size & 1);
  }
  // Zero is also the starting value, so this catches both an absent format chunk and one that
  // holds zeros, and keeps the frame size below from being zero.
  if (channels == 0 || rate == 0) return Fail(error, where + "no format chunk");
  if (data == nullptr) return Fail(error, where + "no data chunk");
  const bool pcm = formatTag == WAV_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool ieee = formatTag == WAV_FLOAT && bits == 32;
  if (!pcm && !ieee)
    return Fail(error, where + "unsupported sample format " + std::to_string(formatTag) + "/" +
                           std::to_string(bits) + " bits");

  const std::size_t width = bits / 8u;
  const std::size_t frameBytes = width * channels;
  // Dividing by the frame size first drops an incomplete last frame, as CheckShape requires: 10
  // bytes of 16-bit stereo are 2 frames of 4 bytes, so 4 samples.
  const std::size_t count = dataSize / frameBytes * channels;
  std::string name = path.stem().string();
  if (pcm && bits == 16) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
      samples[i] = static_cast<std::int16_t>(ReadU16(data + 2 * i));
    return FromInt16(std::move(name), std::move(samples), channels, static_cast<int>(rate));
  }
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* p = data + width * i;
    if (ieee) {
      const std::uint32_t raw = ReadU32(p);
      // Copies the bit pattern; a cast would convert the integer's value instead.
      std::memcpy(&samples[i], &raw, sizeof raw);
    } else if (bits == 8) {
      // 0 becomes -1, 128 becomes 0 and 255 about 0.992.
      samples[i] = (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
    } else if (bits == 24) {
      // The three bytes go into the top of the word so that their sign bit lands in bit 31 and the
      // 32-bit divisor fits. Bytes 00 00 40 (hex) give 0x40000000, which is 0.5.
      const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24);
      samples[i] = static_cast<float>(v) / 2147483648.0f;
    } else {
      samples[i] = static_cast<float>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0f;
    }
  }
  return FromFloats(std::move(name), std::move(samples), channels, static_cast<int>(rate));
}

bool AudioClip::SaveWav(const std::filesystem::path& path) const {
  const bool ints = format_ == SampleFormat::Int16;
  const std::uint16_t bits = ints ? 16 : 32;
  const std::size_t count = ints ? ints_.size() : floats_.size();
  const auto dataSize = static_cast<std::uint32_t>(count * (bits / 8u));
  // Bytes per frame: 16-bit stereo gives 4, and at 44100 Hz the byte rate written below is 176400.
  const auto blockAlign = static_cast<std::uint16_t>(channels_ * (bits / 8));
  std::string out;
  out.reserve(44 + dataSize);
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 44 header bytes less 8 are 36, plus the
  // samples.
  PutU32(out, 36 + dataSize);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, ints ? WAV_PCM : WAV_FLOAT);
  PutU16(out, static_cast<std::uint16_t>(channels_));
  PutU32(out, static_cast<std::uint32_t>(sampleRate_));
  PutU32(out, static_cast<std::uint32_t>(sampleRate_) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, bits);
  out += "data";
  // Samples are 2 or 4 bytes wide, so the size is even and no pad byte has to follow.
  PutU32(out, dataSize);
  if (ints) {
    for (std::int16_t s : ints_) PutU16(out, static_cast<std::uint16_t>(s));
  } else {
    for (float f : floats_) {
      std::uint32_t raw = 0;
      std::memcpy(&raw, &f, sizeof raw);
      PutU32(out, raw);
    }
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open shows here too, since the write leaves an unopened stream in its failed state.
  return static_cast<bool>(file);
}

}  // namespace engine
