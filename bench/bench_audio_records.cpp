// What the game's sounds cost at start-up: every record of data/audio.json synthesised, against
// reading the same clips back as 16-bit WAV files, as a game with sample files would.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/TemporaryDataFolder.h"
#include "engine/runtime/Runtime.h"
#include "game/audio/AudioLibrary.h"
#include "support/Compare.h"

namespace {

// Times two ways to get the same sounds into memory. One loop reads the records on each pass; the
// other reads them once before its loop, writes each clip as a mono WAV and times just the loading
// of those files. The closing comparison finds both by their registered names, so a renamed
// function needs its string changed too.
const std::filesystem::path RECORDS = std::filesystem::path(VORN_BENCH_DATA_DIR) / "audio.json";

void BM_SynthesiseRecords(benchmark::State& state) {
  for (auto _ : state) {
    auto library = vorn::AudioLibrary::ReadFile(RECORDS);
    benchmark::DoNotOptimize(library.value);
  }
}
BENCHMARK(BM_SynthesiseRecords)->Unit(benchmark::kMillisecond);

void BM_ReadWavFiles(benchmark::State& state) {
  const engine::Runtime runtime;  // the temporary folder belongs to a run
  const engine::TemporaryDataFolder folder;
  std::vector<std::filesystem::path> files;
  const auto library = vorn::AudioLibrary::ReadFile(RECORDS);
  const auto save = [&](const engine::AudioClipPtr& clip) {
    // Takes channel 0 alone. The cast cuts off the fraction, so 0.5 gives 16383.5 and is stored as
    // 16383; samples must lie within -1 to 1 to fit.
    const engine::AudioClipPtr pcm = engine::AudioClip::FromInt16(
        clip->Name(),
        [&] {
          std::vector<std::int16_t> samples(static_cast<std::size_t>(clip->Samples()));
          for (int i = 0; i < clip->Samples(); ++i)
            samples[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(clip->Sample(i, 0) * 32767.0f);
          return samples;
        }(),
        1, clip->Frequency());
    // The count so far names the file, 0.wav, then 1.wav, so clips sharing a name cannot overwrite
    // each other.
    files.push_back(folder.Path() / (std::to_string(files.size()) + ".wav"));
    pcm->SaveWav(files.back());
  };
  for (const auto& sound : library.value->sounds) save(sound->Clip());
  for (const auto& track : library.value->music) save(track->Clip());
  for (auto _ : state) {
    for (const auto& file : files) benchmark::DoNotOptimize(engine::AudioClip::LoadWav(file));
  }
}
BENCHMARK(BM_ReadWavFiles)->Unit(benchmark::kMillisecond);

}  // namespace

VORN_COMPARE("audio-records-at-start-up", "BM_SynthesiseRecords", "BM_ReadWavFiles");
