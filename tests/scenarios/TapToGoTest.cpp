// A tap on a car, as a player taps, on a column of three cars facing one way: the middle one is
// boxed in and rocks and honks; the one behind, facing it, backs out; the front one drives out
// forwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/audio/SoundSystem.h"
#include "game/gameplay/BoardRules.h"
#include "scenarios/GameRunTest.h"

namespace vorn {
namespace {

class TapToGoTest : public GameRunTest {
 protected:
  [[nodiscard]] std::vector<std::filesystem::path> LevelFiles() const override {
    return {std::filesystem::path(VORN_TEST_SOURCE_DIR) / "scenarios/levels/tap-column.json"};
  }
  static Vehicle* Car(const std::string& id) {
    return engine::SceneManager::FindObjectOfType<Board>()->FindCar(id);
  }
  static void TapCar(const std::string& id) {
    Tap(ScreenOfWorld(Car(id)->GetTransform().Position()));
  }
  static int Horns() {
    const auto& played = Vorn::GetSystem<SoundSystem>()->AudioSource()->OneShots();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [](const auto& voice) {
      return voice.clip->Name() == "Horn";
    }));
  }
  // How far the car has gone along its own forward axis since `from`.
  static float Along(const std::string& id, const engine::Vec3& from) {
    const engine::Transform& t = Car(id)->GetTransform();
    return glm::dot(t.Position() - from, t.Forward());
  }
};

TEST_F(TapToGoTest, ATapDrivesACarOutTheFreeWayFrontFirstElseItHonks) {
  const BoardRules& rules =
      *engine::SceneManager::FindObjectOfType<Board>()->GetComponent<BoardRules>();

  EXPECT_EQ(rules.WayOut(*Car("m")), std::nullopt);
  const engine::Vec3 mFrom = Car("m")->GetTransform().Position();
  TapCar("m");
  EXPECT_EQ(Horns(), 1);
  Seconds(0.3f);
  EXPECT_EQ(Car("m")->GetMovementState(), MovementState::Idle);
  EXPECT_EQ(Car("m")->GetTransform().Position(), mFrom) << "it rocks where it stands";

  ASSERT_EQ(rules.WayOut(*Car("b")), std::optional<bool>(false));
  const engine::Vec3 bFrom = Car("b")->GetTransform().Position();
  TapCar("b");
  EXPECT_EQ(Horns(), 0) << "the horn is short, and a car that leaves does not honk";
  Seconds(0.2f);
  EXPECT_LT(Along("b", bFrom), -0.05f) << "backwards";

  ASSERT_EQ(rules.WayOut(*Car("f")), std::optional<bool>(true));
  const engine::Vec3 fFrom = Car("f")->GetTransform().Position();
  TapCar("f");
  Seconds(0.2f);
  EXPECT_GT(Along("f", fFrom), 0.05f) << "forwards";
}

}  // namespace
}  // namespace vorn
