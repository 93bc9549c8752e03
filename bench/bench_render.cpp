// The GL renderer on a full game frame: 40 cars on a 12 x 14 board with the slot bar and the
// HUD, 540 x 960, offscreen (Mesa's software rasteriser on a machine without a GPU).
#include <benchmark/benchmark.h>

#include <string>

#include "FrameShooter.h"
#include "LevelSession.h"
#include "SimMoves.h"
#include "SimRunner.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/gameplay/Vehicle.h"
#include "support/Compare.h"

namespace {

// 42 cars, as the level reader wants every colour in threes; two are taken off after loading.
const std::string LEVEL = std::string(VORN_BENCH_DIR) + "/data/forty-two-cars.json";

void BM_RenderFrame40Cars(benchmark::State& state) {
  std::string error;
  auto shooter = vorn::app::FrameShooter::Open(error, static_cast<int>(state.range(0)));
  if (!shooter) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto layout = vorn::LevelLayoutReader::ReadFile(LEVEL);
  if (!layout) {
    state.SkipWithError(layout.error.c_str());
    return;
  }
  const vorn::app::LevelSession session(LEVEL, std::pair{540, 960});
  vorn::Board* board = session.GetBoard();
  if (board == nullptr) {
    state.SkipWithError("the level never became ready");
    return;
  }
  for (const char* id : {"c40", "c41"})
    engine::Object::DestroyImmediate(&board->FindCar(id)->GetGameObject());
  // One move, so that the play HUD is up and a car rests in the bar.
  auto moves = vorn::app::ParseSimMoves("c32+", *layout.value, error);
  static_cast<void>(
      vorn::app::SimRunner(*board, *layout.value, std::move(*moves), std::nullopt, nullptr).Run());

  engine::GlRenderer& renderer = shooter->Renderer();
  for (auto _ : state) {
    renderer.BeginFrame();
    renderer.Draw(engine::RenderFrame::Collect());
    renderer.EndFrame();
    renderer.Finish();
  }
  state.counters["cars"] = static_cast<double>(board->Cars().size());
  state.counters["draw_calls"] = renderer.DrawCalls();
}

}  // namespace

// With 4x multisampling (as shots are drawn) and without.
BENCHMARK(BM_RenderFrame40Cars)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

VORN_MEASURE("render-frame-40-cars", "BM_RenderFrame40Cars/4/real_time");
VORN_MEASURE("render-frame-40-cars-no-multisampling", "BM_RenderFrame40Cars/0/real_time");
