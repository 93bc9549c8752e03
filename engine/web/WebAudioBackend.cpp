/*
 * Renders each frame's sound with the mixer and hands it to the browser as short buffers placed
 * end to end on the audio clock. The constructor only installs listeners; the context and the next
 * start time live in Module.vornAudio. Update asks for the context's rate every time, and a rate
 * of 0 stops both rendering and queueing, so vorn_audio_queue can rely on a context being there.
 */
#include "engine/web/WebAudioBackend.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {
// JavaScript inside EM_JS is not C++: keep the formatter away from it.
// clang-format off

// Creates the context on the first gesture and suspends it while the page is hidden.
EM_JS(void, vorn_audio_open, (), {
  const audio = Module.vornAudio = {context : null, next : 0};
  const start = () => {
    if (!audio.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      // Without Web Audio the context stays null, so the rate stays 0 and Update renders nothing.
      if (!Context) return;
      audio.context = new Context();
    }
    audio.context.resume();
  };
  audio.gesture = () => {
    start();
    for (const name of audio.events) window.removeEventListener(name, audio.gesture, true);
  };
  audio.events = [ 'touchend', 'pointerup', 'mousedown', 'keydown' ];
  for (const name of audio.events) window.addEventListener(name, audio.gesture, true);
  audio.visibility = () => {
    if (!audio.context) return;
    if (document.hidden)
      audio.context.suspend();
    else
      audio.context.resume();
  };
  document.addEventListener('visibilitychange', audio.visibility);
});

EM_JS(void, vorn_audio_close, (), {
  const audio = Module.vornAudio;
  if (!audio) return;
  for (const name of audio.events) window.removeEventListener(name, audio.gesture, true);
  document.removeEventListener('visibilitychange', audio.visibility);
  if (audio.context) audio.context.close();
  Module.vornAudio = null;
});

// The running context's sample rate, or 0.
EM_JS(int, vorn_audio_rate, (), {
  const audio = Module.vornAudio;
  return audio && audio.context && audio.context.state === 'running' ? audio.context.sampleRate
                                                                      : 0;
});

// Schedules `frames` interleaved stereo frames after the ones before.
EM_JS(void, vorn_audio_queue, (const float* samples, int frames, double lead, double maxAhead), {
  const context = Module.vornAudio.context;
  const now = context.currentTime;
  let at = Module.vornAudio.next;
  if (at < now + lead * 0.5) at = now + lead;
  if (at > now + maxAhead) return;
  const buffer = context.createBuffer(2, frames, context.sampleRate);
  const left = buffer.getChannelData(0);
  const right = buffer.getChannelData(1);
  const base = samples >> 2;
  for (let i = 0; i < frames; ++i) {
    // Frame i lies at base + 2i (left) and base + 2i + 1 (right). A mix of loud sounds can pass
    // the range -1 to 1, so it is clamped.
    left[i] = Math.max(-1, Math.min(1, HEAPF32[base + 2 * i]));
    right[i] = Math.max(-1, Math.min(1, HEAPF32[base + 2 * i + 1]));
  }
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.start(at);
  Module.vornAudio.next = at + buffer.duration;
});

// clang-format on
}  // namespace

WebAudioBackend::WebAudioBackend() { vorn_audio_open(); }

WebAudioBackend::~WebAudioBackend() { vorn_audio_close(); }

bool WebAudioBackend::IsRunning() { return vorn_audio_rate() > 0; }

// Needs no work per sound: what is heard comes from the mixer in Update.
void WebAudioBackend::OnPlay(const AudioPlayEvent&) {}

void WebAudioBackend::Update(float seconds) {
  const int rate = vorn_audio_rate();
  if (rate <= 0) return;
  // The rate is known only once the context runs, so the mixer is made here, and made anew if the
  // rate differs, say 48000 after 44100.
  if (!mixer_ || mixer_->SampleRate() != rate) mixer_.emplace(rate, 2);
  samples_.clear();
  mixer_->RenderFor(seconds, samples_);
  // Two floats make one stereo frame: 1600 samples are 800 frames.
  const int frames = static_cast<int>(samples_.size() / 2);
  // With the clock at 10.00, a next start of 10.02 is below 10.03 (half the lead), so the buffer
  // moves to 10.06. A next start of 10.30 is past 10.25, so the buffer is dropped and the schedule
  // stays as it was.
  if (frames > 0) vorn_audio_queue(samples_.data(), frames, LEAD_SECONDS, MAX_AHEAD_SECONDS);
}

}  // namespace engine
