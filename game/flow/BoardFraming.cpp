/*
 * Finds by repeated trial the camera distance and aim that bring a few key points of the board and
 * its bar into a band of the viewport, looking down at a fixed pitch. Frame looks up the board and
 * the camera, runs that search, records the screen size and slot count it served, and then sends
 * the event. OnLateUpdate compares the record with the present values and calls Frame again when
 * either differs.
 */
#include "game/flow/BoardFraming.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "game/core/CameraSystem.h"
#include "game/core/events/CameraEvents.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/GridManager.h"

namespace vorn {
namespace {

// The corners of the grid (and the tops of the cars on its far row) and of the bar must fall
// in the viewport band below the HUD and above the booster bar.
void FrameBoard(const Board& board, engine::Camera& camera) {
  const GridManager* grid = board.GetGridManager();
  if (grid == nullptr) return;
  constexpr float PITCH_DEGREES = 60;
  constexpr engine::Vec2 BAND_X{0.03f, 0.97f};
  constexpr engine::Vec2 BAND_Y{0.11f, 0.74f};
  constexpr float CAR_HEIGHT = 0.7f;
  constexpr float BAR_HALF_DEPTH = 0.7f;
  const engine::Vec2 size = engine::Vec2(grid->GridSize()) * grid->GridScaleSize();
  const engine::Transform& t = board.GetTransform();
  std::vector<engine::Vec3> points{t.TransformPoint({0, 0, 0}), t.TransformPoint({size.x, 0, 0}),
                                   t.TransformPoint({0, CAR_HEIGHT, size.y}),
                                   t.TransformPoint({size.x, CAR_HEIGHT, size.y})};
  if (const engine::GameObject* bar = board.SlotBar()) {
    // Half the slots plus a margin on each side of the bar's origin: 7 slots give 3.5 + 0.3 = 3.8.
    const float half = static_cast<float>(board.SlotCount()) / 2 + 0.3f;
    for (const float x : {-half, half})
      points.push_back(bar->GetTransform().TransformPoint({x, 0, -BAR_HALF_DEPTH}));
  }
  engine::Vec3 aim = t.TransformPoint({size.x / 2, 0, size.y / 2});
  const engine::Quat rotation = engine::QuatFromEuler({PITCH_DEGREES, 0, 0});
  engine::Transform& eye = camera.GetTransform();
  // Backs the eye off from `aim` against the view direction, so `aim` stays on the view axis at
  // any distance.
  const auto place = [&](float distance) {
    eye.SetPositionAndRotation(aim - rotation * engine::VEC3_FORWARD * distance, rotation);
  };
  // The depth test matters at short distances, where a point can lie behind the eye and its x and
  // y mean nothing.
  const auto fits = [&] {
    for (const engine::Vec3& p : points) {
      const engine::Vec3 v = camera.WorldToViewportPoint(p);
      if (v.z <= 0 || v.x < BAND_X.x || v.x > BAND_X.y || v.y < BAND_Y.x || v.y > BAND_Y.y)
        return false;
    }
    return true;
  };
  // Moving the aim changes the perspective, and with it the distance that fits, so the two steps
  // are repeated.
  float distance = 10;
  for (int round = 0; round < 3; ++round) {
    // The nearest distance that fits, by halving.
    float near = 1, far = 500;
    for (int step = 0; step < 30; ++step) {
      distance = (near + far) / 2;
      place(distance);
      (fits() ? far : near) = distance;
    }
    // The last distance tried may not have fitted; `far` is the nearest one that did, or still 500
    // if none did.
    distance = far;
    place(distance);
    // Then centre what is seen in the band, up and down the screen.
    float low = 1, high = 0;
    for (const engine::Vec3& p : points) {
      const float y = camera.WorldToViewportPoint(p).y;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    // Points seen from 0.2 to 0.8 give (1.0 - 0.85) / 2 = 0.075: they sit too high, so the aim
    // rises by 7.5% of the view height and the picture sinks.
    const float shift = ((low + high) - (BAND_Y.x + BAND_Y.y)) / 2;
    const engine::Vec3 up = rotation * engine::VEC3_UP;
    const float viewHeight = 2 * distance * std::tan(glm::radians(camera.FieldOfView()) / 2);
    aim += up * (shift * viewHeight);
  }
  // The last round moved the aim after placing the camera, so it is placed once more.
  place(distance);
}

glm::ivec2 ScreenSize() { return {engine::Screen::Width(), engine::Screen::Height()}; }

}  // namespace

void BoardFraming::Frame() {
  const Board* board = GetComponent<Board>();
  engine::Camera* camera = Vorn::GetSystem<CameraSystem>()->MainCamera();
  // Leaving here keeps the old record, so a changed screen size is tried again on the next late
  // update.
  if (board == nullptr || camera == nullptr) return;
  FrameBoard(*board, *camera);
  framedFor_ = ScreenSize();
  framedSlots_ = board->SlotCount();
  MainCameraFramedEvent::Create();
}

void BoardFraming::OnLateUpdate() {
  const Board* board = GetComponent<Board>();
  if (ScreenSize() != framedFor_ || (board != nullptr && board->SlotCount() != framedSlots_))
    Frame();
}

}  // namespace vorn
