// Draws real game frames with the GL renderer (offscreen, SDL's offscreen driver in CI) and
// checks them through the cameras' own projections.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "FrameShooter.h"
#include "LevelSession.h"
#include "SimMoves.h"
#include "SimRunner.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CameraSystem.h"
#include "game/core/Vorn.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/ColorGlyph.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/MatchObjectsData.h"
#include "game/gameplay/Vehicle.h"
#include "game/ui/LevelButtons.h"
#include "support/GameTest.h"

namespace {

using engine::Vec3;

constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;
const std::string LEVEL = std::string(VORN_TEST_SOURCE_DIR) + "/app/levels/seven-colours.json";

struct Frame {
  std::vector<std::uint8_t> rgba;
  [[nodiscard]] Vec3 At(int x, int y) const {  // screen pixels, origin at the bottom-left
    const std::size_t i = (static_cast<std::size_t>(HEIGHT - 1 - y) * WIDTH + x) * 4;
    return Vec3{rgba[i], rgba[i + 1], rgba[i + 2]} / 255.0f;
  }
  // The mean colour of the 3 x 3 pixels around a screen point.
  [[nodiscard]] Vec3 Around(engine::Vec2 p) const {
    const int cx = std::clamp(static_cast<int>(p.x), 1, WIDTH - 2);
    const int cy = std::clamp(static_cast<int>(p.y), 1, HEIGHT - 2);
    Vec3 sum(0);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) sum += At(cx + dx, cy + dy);
    return sum / 9.0f;
  }
};

// The palette colour nearest to a pixel.
vorn::MatchObjectType NearestColour(const Vec3& pixel) {
  const vorn::MatchObjectsData palette = vorn::MatchObjectsData::Default();
  vorn::MatchObjectType best = vorn::MatchObjectType::Blue;
  float bestDistance = std::numeric_limits<float>::max();
  for (const vorn::ObjectData& data : palette.datas) {
    const engine::Color& c = data.material->color;
    const float d = glm::length(pixel - Vec3{c.r, c.g, c.b});
    if (d < bestDistance) {
      bestDistance = d;
      best = data.matchObjectType;
    }
  }
  return best;
}

class RenderShotTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    shooter = vorn::app::FrameShooter::Open(error);
    ASSERT_NE(shooter, nullptr) << error;
  }
  // The colour is checked on the roofs, where the glyphs would sit.
  static void HideGlyphs() {
    engine::SettingsStore::Current().SetInt(vorn::ColorGlyph::SETTING_KEY, 0);
  }

  // Every car still in play shows its own colour on its roof, seen through the main camera.
  static void ExpectCarsInTheirColours(const vorn::Board& board, const Frame& frame) {
    engine::Camera* camera = vorn::Vorn::GetSystem<vorn::CameraSystem>()->MainCamera();
    ASSERT_NE(camera, nullptr);
    int checked = 0;
    for (vorn::Vehicle* car : board.Cars()) {
      if (!car->GetGameObject().ActiveInHierarchy()) continue;
      const engine::Transform& t = car->GetTransform();
      const Vec3 roof = t.TransformPoint({0, 0.6f, -0.05f});
      const Vec3 screen = camera->WorldToScreenPoint(roof);
      ASSERT_TRUE(screen.x >= 0 && screen.y >= 0 && screen.x < WIDTH && screen.y < HEIGHT)
          << car->GetGameObject().Name() << " is off screen";
      const vorn::MatchObjectType colour = car->GetMatchObject()->GetMatchObjectType();
      EXPECT_EQ(NearestColour(frame.Around(engine::Vec2(screen))), colour)
          << car->GetGameObject().Name() << " at " << screen.x << ", " << screen.y;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }

  std::unique_ptr<vorn::app::FrameShooter> shooter;
};

TEST_F(RenderShotTest, AFreshBoardAndABoardAfterMovesShowEveryCarInItsColour) {
  const auto layout = vorn::LevelLayoutReader::ReadFile(LEVEL);
  ASSERT_TRUE(layout) << layout.error;
  const vorn::app::LevelSession session(LEVEL, std::pair{WIDTH, HEIGHT}, HideGlyphs);
  vorn::Board* board = session.GetBoard();
  ASSERT_NE(board, nullptr);

  Frame fresh{shooter->Shoot()};
  ASSERT_EQ(fresh.rgba.size(), static_cast<std::size_t>(WIDTH * HEIGHT * 4));
  ExpectCarsInTheirColours(*board, fresh);
  // A handful of calls for the whole board, however many cars.
  EXPECT_LE(shooter->Renderer().DrawCalls(), 16);

  std::string error;
  auto moves = vorn::app::ParseSimMoves("a+,b+,c+", *layout.value, error);
  ASSERT_TRUE(moves) << error;
  vorn::app::SimRunner runner(*board, *layout.value, std::move(*moves), std::nullopt, nullptr);
  static_cast<void>(runner.Run());
  Frame played{shooter->Shoot()};
  ExpectCarsInTheirColours(*board, played);

  // Not blank: the board, the cars and the HUD make many colours.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < played.rgba.size(); i += 4)
    colours.insert(played.rgba[i] << 16 | played.rgba[i + 1] << 8 | played.rgba[i + 2]);
  EXPECT_GT(colours.size(), 500u);

  // The level label: inside the frame, where the UI camera puts it, with light text pixels.
  const vorn::LevelPanel* panel = engine::SceneManager::FindObjectOfType<vorn::LevelPanel>();
  ASSERT_NE(panel, nullptr);
  const engine::Text* label = panel->levelText.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "1");
  const engine::Camera* uiCamera = label->GetCanvas()->EventCamera();
  ASSERT_NE(uiCamera, nullptr);
  // The glyph sits in the middle of its rect; look at a box one font size across there.
  const Vec3 centre = uiCamera->WorldToScreenPoint(label->GetRectTransform()->WorldPoint({0, 0}));
  const Vec3 edge = uiCamera->WorldToScreenPoint(
      label->GetRectTransform()->WorldPoint({label->FontSize() / 2, label->FontSize() / 2}));
  const engine::Vec2 half = glm::abs(engine::Vec2(edge - centre));
  ASSERT_TRUE(centre.x - half.x >= 0 && centre.y - half.y >= 0 && centre.x + half.x < WIDTH &&
              centre.y + half.y < HEIGHT);
  int light = 0;
  for (int y = static_cast<int>(centre.y - half.y); y < static_cast<int>(centre.y + half.y); ++y)
    for (int x = static_cast<int>(centre.x - half.x); x < static_cast<int>(centre.x + half.x); ++x)
      if (glm::all(glm::greaterThan(played.At(x, y), Vec3(0.85f)))) ++light;
  EXPECT_GT(light, 10);
}

}  // namespace
