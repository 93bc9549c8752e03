#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
constexpr double BYTES_PER_SECOND =
    static_cast<double>(SdlAudioBackend::SAMPLE_RATE) * SdlAudioBackend::CHANNELS * sizeof(float);
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = SAMPLE_RATE;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = CHANNELS;
  wanted.samples = DEVICE_FRAMES;
  // No allowed changes: SDL converts to whatever the card takes, so the queue's format is fixed.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
}

SdlAudioBackend::SdlAudioBackend(std::uint32_t device) : device_(device) {}

SdlAudioBackend::~SdlAudioBackend() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Update(float seconds) {
  buffer_.clear();
  // A queue that ran dry (start-up, after a stall) is primed with silence first.
  const double queued = QueuedSeconds();
  if (queued < LEAD_SECONDS) {
    const auto frames = static_cast<std::size_t>((LEAD_SECONDS - queued) * SAMPLE_RATE);
    buffer_.assign(frames * CHANNELS, 0.0f);
  }
  mixer_.RenderFor(seconds, buffer_);
  if (queued > MAX_QUEUED_SECONDS) return;  // the device fell behind: drop this stretch
  for (float& sample : buffer_) sample = std::clamp(sample, -1.0f, 1.0f);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

double SdlAudioBackend::QueuedSeconds() const {
  return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / BYTES_PER_SECOND;
}

std::string SdlAudioBackend::DriverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

}  // namespace engine
