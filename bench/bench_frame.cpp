// Headless frame cost of full boards, with the cars of the lot's top row driving at any time
// (each car that reaches the exit is put back on its spot and dragged again, so the load stays
// the same over the whole run):
// - 40 cars parked in an 8 x 10 lot inside a two-cell-wide ring road, 8 of them driving;
// - the reader's limit: a 64 x 64 grid with 1000 cars, and one with 2688, a quarter of them
//   hidden, and pipes whose spots are polled, 62 cars driving.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/Vorn.h"
#include "game/core/events/VehicleEvents.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/Vehicle.h"
#include "support/Compare.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

vorn::LevelLayout FortyCars() {
  vorn::LevelLayout layout;
  layout.id = "bench-40";
  layout.gridSize = {12, 14};
  layout.lotMin = {2, 2};
  layout.lotMax = {9, 11};
  int n = 0;
  // Rows 7 to 11 of the lot; the top row faces the far road and is the one that drives.
  for (int y = 7; y <= 11; ++y)
    for (int x = 2; x <= 9; ++x) {
      vorn::CarLayout car;
      car.id = "c" + std::to_string(n);
      car.cell = {x, y};
      car.facing = y == 11 ? vorn::Facing::Up : vorn::Facing::Down;
      car.color = vorn::ALL_MATCH_OBJECT_TYPES[n % 7];
      layout.cars.push_back(car);
      ++n;
    }
  return layout;
}

// `count` cars in the top rows of a 62 x 62 lot; every fourth car below the top row is hidden,
// and ten pipes along the lot's bottom stand with their mouths on occupied cells.
vorn::LevelLayout TopRowsOfCars(int count) {
  vorn::LevelLayout layout;
  layout.id = "bench-" + std::to_string(count);
  layout.gridSize = {64, 64};
  layout.lotMin = {1, 1};
  layout.lotMax = {62, 62};
  int n = 0;
  for (int y = 62; n < count; --y)
    for (int x = 1; x <= 62 && n < count; ++x) {
      vorn::CarLayout car;
      car.id = "c" + std::to_string(n);
      car.cell = {x, y};
      car.facing = y == 62 ? vorn::Facing::Up : vorn::Facing::Down;
      car.color = vorn::ALL_MATCH_OBJECT_TYPES[n % 7];
      car.hidden = y < 62 && n % 4 == 0;
      layout.cars.push_back(car);
      ++n;
    }
  for (int i = 0; i < 10; ++i) {
    vorn::PipeLayout pipe;
    pipe.id = "p" + std::to_string(i);
    pipe.cell = {1 + i * 6, 1};
    pipe.facing = vorn::Facing::Right;
    pipe.queue.assign(3, vorn::MatchObjectType::Red);
    layout.pipes.push_back(pipe);
    vorn::CarLayout blocker;
    blocker.id = "b" + std::to_string(i);
    blocker.cell = {2 + i * 6, 1};
    blocker.facing = vorn::Facing::Down;
    layout.cars.push_back(blocker);
  }
  return layout;
}

// Times the render phase: the frame loop begins a frame before collecting what to draw and
// ends it after drawing. What is left of a frame is the game's logic.
class TimingRenderer final : public engine::Renderer {
 public:
  void BeginFrame() override { begin = std::chrono::steady_clock::now(); }
  void Draw(const engine::RenderFrame& /*frame*/) override {}
  void EndFrame() override {
    micros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
  }
  double micros = 0;

 private:
  std::chrono::steady_clock::time_point begin;
};

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

struct Driver {
  void OnTakeOut(const vorn::VehicleTakeOutEvent& event) { arrived.push_back(event.GetVehicle()); }
  std::vector<vorn::Vehicle*> arrived;
};

// Runs frames of the board while the cars standing beyond `driverZ` drive out and come back.
void RunBoard(benchmark::State& state, const vorn::LevelLayout& layout, float driverZ) {
  const engine::Runtime runtime;
  auto timing = std::make_unique<TimingRenderer>();
  TimingRenderer& renderer = *timing;
  engine::RenderSystem::SetRenderer(std::move(timing));
  vorn::Board& board = vorn::Board::TemplateOf(layout).Instantiate<vorn::Board>();
  Driver driver;
  vorn::EventManager::Register<&Driver::OnTakeOut>(driver);
  engine::FrameLoop::Step(FRAME);

  struct Home {
    vorn::Vehicle* car;
    engine::Vec3 position;
    engine::Quat rotation;
  };
  std::vector<Home> drivers;
  for (vorn::Vehicle* car : board.Cars())
    if (car->GetTransform().Position().z > driverZ) {
      drivers.push_back({car, car->GetTransform().Position(), car->GetTransform().Rotation()});
      car->Drag(car->GetTransform().Forward() * 10.0f);
    }

  double takeOuts = 0;
  std::vector<double> frameMicros, logicMicros, renderMicros;
  frameMicros.reserve(1 << 16);
  logicMicros.reserve(1 << 16);
  renderMicros.reserve(1 << 16);
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    engine::FrameLoop::Step(FRAME);
    const double frame =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    frameMicros.push_back(frame);
    renderMicros.push_back(renderer.micros);
    logicMicros.push_back(frame - renderer.micros);
    takeOuts += static_cast<double>(driver.arrived.size());
    for (vorn::Vehicle* car : driver.arrived)
      for (const Home& home : drivers)
        if (home.car == car) {
          car->GetTransform().SetPositionAndRotation(home.position, home.rotation);
          car->ChangeMovementState(vorn::MovementState::Idle);
          car->Drag(car->GetTransform().Forward() * 10.0f);
        }
    driver.arrived.clear();
  }
  state.counters["median_us"] = Median(frameMicros);
  state.counters["logic_us"] = Median(logicMicros);
  state.counters["render_us"] = Median(renderMicros);
  state.counters["driving"] = static_cast<double>(drivers.size());
  // Cars that reached the exit per simulated second: the drivers really do go round.
  state.counters["exits/s"] = takeOuts / (static_cast<double>(state.iterations()) * FRAME);
}

void BM_Frame40Cars(benchmark::State& state) { RunBoard(state, FortyCars(), 11); }

void BM_Frame64x64With1000Cars(benchmark::State& state) {
  RunBoard(state, TopRowsOfCars(1000), 61.5f);
}

void BM_Frame64x64With2688Cars(benchmark::State& state) {
  RunBoard(state, TopRowsOfCars(2688), 61.5f);
}

}  // namespace

BENCHMARK(BM_Frame40Cars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame64x64With1000Cars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame64x64With2688Cars)->Unit(benchmark::kMicrosecond);

// The median frame, without the bench's own putting back of cars.
VORN_MEASURE_COUNTER("frame-40-cars", "BM_Frame40Cars", "median_us", "us");
// The reader's limit: the game's logic per frame (the frame without the render phase), and the
// whole frame.
VORN_MEASURE_COUNTER("frame-64x64-1000-cars", "BM_Frame64x64With1000Cars", "logic_us", "us");
VORN_MEASURE_COUNTER("frame-64x64-1000-cars-with-render", "BM_Frame64x64With1000Cars", "median_us",
                     "us");
VORN_MEASURE_COUNTER("frame-64x64-2688-cars", "BM_Frame64x64With2688Cars", "logic_us", "us");
