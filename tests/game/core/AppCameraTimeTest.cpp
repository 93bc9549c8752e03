/*
 * Checks the systems for application settings, time scale and cameras by calling them and reading
 * the engine state they change. Frames are stepped by hand with a fixed delta, so durations turn
 * into frame counts. Cameras are created with the tags by which the camera system looks them up.
 * Device values, quality and time scale are read back through static engine calls, which is why
 * the tests set what they depend on themselves.
 */
#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"
#include "game/core/AppSystem.h"
#include "game/core/CameraSystem.h"
#include "game/core/TimeScaleSystem.h"
#include "support/GameTest.h"

using namespace vorn;
using engine::Vec3;

namespace {

// The tag has to be set for the camera system to find the camera, and it doubles as the object's
// name. The camera belongs to its object, so the returned reference ends when that object is
// destroyed.
engine::Camera& MakeCamera(const char* tag, Vec3 position, bool orthographic) {
  engine::GameObject& go = engine::GameObject::Create(tag);
  go.SetTag(tag);
  go.GetTransform().SetPosition(position);
  engine::Camera& camera = go.AddComponent<engine::Camera>();
  camera.SetOrthographic(orthographic);
  return camera;
}

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

class AppCameraTimeTest : public GameTest {};

TEST_F(AppCameraTimeTest, FrameRateFollowsProcessorsAndScreenWidth) {
  struct Case {
    int processors, width, expected;
  };
  // Four processors give 60 even at a width of 540. With one processor the width decides: 540 and
  // 600 give 30, while 720 gives 60, so 600 still counts as narrow.
  for (const Case c : {Case{4, 1080, 60}, Case{4, 540, 60}, Case{1, 540, 30}, Case{1, 600, 30},
                       Case{1, 720, 60}}) {
    engine::Device::SetProcessorCount(c.processors);
    engine::Device::SetScreenSize(c.width, 1920);
    Vorn::GetSystem<AppSystem>()->SetFrameRate();
    EXPECT_EQ(engine::Application::TargetFrameRate(), c.expected)
        << c.processors << " cores, " << c.width << " px";
  }
  // An explicit rate is applied as given, whatever the device values left by the loop above.
  Vorn::GetSystem<AppSystem>()->SetFrameRate(45);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 45);
}

TEST_F(AppCameraTimeTest, StartUpAppliesQualityLogFilterAndScreenSleep) {
  engine::GameObject& host = engine::GameObject::Create("App");
  {
    // As the start scene authors it: the settings are in place before the system initialises.
    engine::Lifecycle::Batch batch;
    AppSystem& app = host.AddComponent<AppSystem>();
    app.appSettings.qualityLevel = AppQuality::Low;
    app.appSettings.logFilterType = engine::LogLevel::Warning;
  }
  EXPECT_EQ(engine::QualitySettings::LevelName(), "Low");
  EXPECT_EQ(engine::Log::Filter(), engine::LogLevel::Warning);
  EXPECT_TRUE(engine::Application::ScreenNeverSleeps());
  Vorn::GetSystem<AppSystem>()->SetLogFilterType(engine::LogLevel::Error);
  EXPECT_EQ(engine::Log::Filter(), engine::LogLevel::Error);
  EXPECT_EQ(Vorn::GetSystem<AppSystem>()->SaveDataFormat(), SaveFormat::JSON);
}

TEST_F(AppCameraTimeTest, ASecondSlowDownReplacesTheFirstAndRestoresOnRealTime) {
  TimeScaleSystem& time = *Vorn::GetSystem<TimeScaleSystem>();
  time.SetSlower(0.2f, 1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
  engine::FrameLoop::RunFrames(5, 0.1f);  // half a real second
  time.SetSlower(0.5f, 2);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  engine::FrameLoop::RunFrames(10, 0.1f);  // past the first call's second: it never restores
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  // Together with the 10 frames before, 21 frames of 0.1 make 2.1 real seconds, just past the 2
  // asked for. Scaled time would have reached only about 1.05 at half speed, so a restore here
  // shows that real time is counted.
  engine::FrameLoop::RunFrames(11, 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AppCameraTimeTest, MainWorldPointsLandAtTheSameScreenPointAndDistanceForTheUICamera) {
  engine::Camera& main = MakeCamera(CameraSystem::MAIN_CAMERA_TAG, {0, 10, -10}, false);
  main.GetTransform().SetEulerAngles({45, 0, 0});
  // Placed far from the main camera and orthographic, so that returning the point unchanged could
  // not pass.
  engine::Camera& ui = MakeCamera(CameraSystem::UI_CAMERA_TAG, {500, 0, 0}, true);
  CameraSystem& cameras = *Vorn::GetSystem<CameraSystem>();
  for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 0, 3}, Vec3{-3, 1, 1}}) {
    const Vec3 mapped = cameras.FromMainWorldPointToUIWorldPoint(p);
    // Compares all three components: x and y are the place on the screen, z the distance from each
    // camera.
    ExpectNear(ui.WorldToScreenPoint(mapped), main.WorldToScreenPoint(p), 0.05f);
  }
}

TEST_F(AppCameraTimeTest, CamerasAreFoundAgainOnceTheKeptOneIsGone) {
  CameraSystem& cameras = *Vorn::GetSystem<CameraSystem>();
  EXPECT_EQ(cameras.MainCamera(), nullptr);
  engine::Camera& first = MakeCamera(CameraSystem::MAIN_CAMERA_TAG, {0, 0, 0}, false);
  EXPECT_EQ(cameras.MainCamera(), &first);
  // Destroys within the call, so the camera kept from the previous lookup is already gone when the
  // next one is made.
  engine::Object::DestroyImmediate(&first.GetGameObject());
  engine::Camera& second = MakeCamera(CameraSystem::MAIN_CAMERA_TAG, {0, 0, 0}, false);
  EXPECT_EQ(cameras.MainCamera(), &second);
  engine::LogCapture log;
  const Vec3 p{1, 2, 3};
  // Without a UI camera the point comes back unchanged, exactly so given the tolerance of 0, and a
  // warning is logged.
  ExpectNear(cameras.FromMainWorldPointToUIWorldPoint(p), p, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UICamera"));
}

TEST_F(AppCameraTimeTest, ASecondShakeStartsFromTheRestoredPose) {
  engine::Camera& main = MakeCamera(CameraSystem::MAIN_CAMERA_TAG, {1, 2, 3}, false);
  CameraSystem& cameras = *Vorn::GetSystem<CameraSystem>();
  cameras.Shake();
  engine::FrameLoop::RunFrames(10, 1.0f / 60);
  EXPECT_GT(glm::length(main.GetTransform().Position() - Vec3{1, 2, 3}), 1e-4f);
  // The second shake puts the camera back at (1, 2, 3) within the call, before a frame is stepped.
  // Otherwise it would take the displaced pose as its rest position and the camera would drift.
  cameras.Shake(&main, 0.5f);
  ExpectNear(main.GetTransform().Position(), {1, 2, 3}, 1e-6f);
  // 40 frames are about 0.67 seconds, longer than the 0.5 second shake, so the pose must be
  // restored again.
  engine::FrameLoop::RunFrames(40, 1.0f / 60);
  ExpectNear(main.GetTransform().Position(), {1, 2, 3}, 1e-6f);
}

TEST_F(AppCameraTimeTest, CleanMemoryFinishesOnceUnreferencedAssetsAreFreed) {
  AppSystem& app = *Vorn::GetSystem<AppSystem>();
  const engine::RoutineHandle cleaning = engine::StartRoutine(app, app.CleanMemory());
  EXPECT_TRUE(cleaning.IsRunning()) << "the sweep finishes on a later frame";
  engine::FrameLoop::RunFrames(2, 1.0f / 60);
  EXPECT_FALSE(cleaning.IsRunning());
}
