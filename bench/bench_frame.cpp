// Headless frame cost of a full board: 40 cars parked in an 8 x 10 lot inside a two-cell-wide
// ring road, 8 of them driving at any time (each car that reaches the exit is put back on its
// spot and dragged again, so the load stays the same over the whole run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/loop/FrameLoop.h"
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

struct Driver {
  void OnTakeOut(const vorn::VehicleTakeOutEvent& event) { arrived.push_back(event.GetVehicle()); }
  std::vector<vorn::Vehicle*> arrived;
};

void BM_Frame40Cars(benchmark::State& state) {
  const engine::Runtime runtime;
  const vorn::LevelLayout layout = FortyCars();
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
    if (car->GetTransform().Position().z > 11) {
      drivers.push_back({car, car->GetTransform().Position(), car->GetTransform().Rotation()});
      car->Drag(car->GetTransform().Forward() * 10.0f);
    }

  double takeOuts = 0;
  std::vector<double> frameMicros;
  frameMicros.reserve(1 << 16);
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    engine::FrameLoop::Step(FRAME);
    frameMicros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
            .count());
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
  std::nth_element(frameMicros.begin(), frameMicros.begin() + frameMicros.size() / 2,
                   frameMicros.end());
  state.counters["median_us"] = frameMicros[frameMicros.size() / 2];
  state.counters["driving"] = static_cast<double>(drivers.size());
  // Cars that reached the exit per simulated second: the drivers really do go round.
  state.counters["exits/s"] = takeOuts / (static_cast<double>(state.iterations()) * FRAME);
}

}  // namespace

BENCHMARK(BM_Frame40Cars)->Unit(benchmark::kMicrosecond);

// The median frame, without the bench's own putting back of cars.
VORN_MEASURE_COUNTER("frame-40-cars", "BM_Frame40Cars", "median_us", "us");
