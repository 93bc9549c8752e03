/*
 * Checks the camera's conversions between world, viewport and screen, its pixel rectangle, lookup
 * by tag, and ray hits on a plane. A shared table of perspective and orthographic poses feeds the
 * conversion tests, which compare round trips, rays and matrices with one another so that no
 * expected pixel has to be worked out per pose. A separate test pins a few hand-computed pixels.
 * Conversions depend on the device's screen size, so the tests set it before using them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Plane.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The default tolerance suits values in pixels; comparisons in world units mostly pass a tighter
// one.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct CameraCase {
  const char* name;
  bool orthographic;
  // Read as the field of view in degrees for a perspective camera and as the orthographic size
  // otherwise; MakeCamera picks the setter from the flag above.
  float fovOrSize;
  Vec3 position;
  Vec3 euler;
};

const CameraCase CAMERAS[] = {
    {"perspective looking forward", false, 60, {0, 0, 0}, {0, 0, 0}},
    {"perspective looking down at the board", false, 40, {0, 20, -12}, {60, 0, 0}},
    {"perspective turned and rolled", false, 75, {3, -2, 7}, {10, 135, 20}},
    {"orthographic looking forward", true, 5, {0, 0, -10}, {0, 0, 0}},
    {"orthographic turned", true, 12, {-4, 9, 1}, {35, -60, 0}},
};

// Each call adds another object to the scene, and cameras of earlier cases stay there. That does
// no harm because the tests query the returned camera directly.
Camera& MakeCamera(const CameraCase& c) {
  GameObject& object = GameObject::Create(c.name);
  object.GetTransform().SetPosition(c.position);
  object.GetTransform().SetEulerAngles(c.euler);
  Camera& camera = object.AddComponent<Camera>();
  camera.SetOrthographic(c.orthographic);
  if (c.orthographic) {
    camera.SetOrthographicSize(c.fovOrSize);
  } else {
    camera.SetFieldOfView(c.fovOrSize);
  }
  return camera;
}

}  // namespace

class CameraTest : public EngineTest {};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripAtTheSameDistance) {
  Device::SetScreenSize(1080, 1920);
  // The points are the screen centre, two opposite corners and one off-centre pixel. The third
  // number is a depth in world units, not a pixel.
  const Vec3 screenPoints[] = {{540, 960, 10}, {0, 0, 1}, {1080, 1920, 55}, {200, 1500, 0.5f}};
  for (const CameraCase& c : CAMERAS) {
    SCOPED_TRACE(c.name);
    Camera& camera = MakeCamera(c);
    for (const Vec3& screen : screenPoints) {
      const Vec3 world = camera.ScreenToWorldPoint(screen);
      ExpectNear(camera.WorldToScreenPoint(world), screen);
      // z is the distance along the camera's forward axis, not to the camera's position.
      const Transform& t = camera.GetTransform();
      EXPECT_NEAR(glm::dot(world - t.Position(), t.Forward()), screen.z, 1e-3f);
    }
    // Goes the other way round, from world to screen and back, starting 8 units ahead and 1.5 to
    // the right so that the point is off the centre line.
    const Vec3 world = camera.GetTransform().Position() + camera.GetTransform().Forward() * 8.0f +
                       camera.GetTransform().Right() * 1.5f;
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-3f);
  }
}

TEST_F(CameraTest, TheRayThroughTheScreenCentreGoesAlongTheCameraForward) {
  Device::SetScreenSize(720, 1280);
  for (const CameraCase& c : CAMERAS) {
    SCOPED_TRACE(c.name);
    Camera& camera = MakeCamera(c);
    const Transform& t = camera.GetTransform();
    // (360, 640) is the middle of the 720 by 1280 screen. Its ray starts on the near plane, not at
    // the camera's position.
    const Ray ray = camera.ScreenPointToRay({360, 640, 0});
    ExpectNear(ray.direction, t.Forward(), 1e-4f);
    ExpectNear(ray.origin, t.Position() + t.Forward() * camera.NearClipPlane(), 1e-3f);
    // Any other pixel's ray goes through the world point under that pixel.
    const Vec3 off = camera.ScreenToWorldPoint({100, 900, 30});
    const Ray side = camera.ScreenPointToRay({100, 900, 0});
    // The dot product with the ray's direction gives the distance to the point's projection on the
    // ray. If the ray really passes through the point, walking that distance lands on it.
    const float along = glm::dot(off - side.origin, side.direction);
    ExpectNear(side.GetPoint(along), off, 1e-3f);
  }
}

TEST_F(CameraTest, LeftHandedAxesLandOnTheExpectedPixels) {
  Device::SetScreenSize(1000, 1000);
  Camera& camera = GameObject::Create("cam").AddComponent<Camera>();
  camera.SetFieldOfView(90);
  // With a 90 degree view the edges are at x = +-z and y = +-z.
  ExpectNear(camera.WorldToScreenPoint({1, 0, 1}), {1000, 500, 1});
  // Here y / z = 1/2, half way from the centre to the upper edge: 500 + 0.5 * 500 = 750. Screen y
  // therefore grows upwards.
  ExpectNear(camera.WorldToScreenPoint({0, 1, 2}), {500, 750, 2});
  // Both ratios are -2 / 4 = -0.5, so each coordinate is 500 - 250 = 250.
  ExpectNear(camera.WorldToScreenPoint({-2, -2, 4}), {250, 250, 4});
  // Behind the camera z is negative.
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -3}).z, 0);
}

TEST_F(CameraTest, ConversionsAgreeWithTheMatricesARendererUses) {
  Device::SetScreenSize(800, 600);
  for (const CameraCase& c : CAMERAS) {
    SCOPED_TRACE(c.name);
    Camera& camera = MakeCamera(c);
    const Transform& t = camera.GetTransform();
    // The point is off centre by different amounts up and to the left, so swapped axes or a wrong
    // sign would show. The screen is not square, which brings the aspect ratio into play.
    const Vec3 world = t.Position() + t.Forward() * 20.0f + t.Up() * 2.0f - t.Right() * 3.0f;
    const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(world, 1);
    const Vec3 viewport = camera.WorldToViewportPoint(world);
    // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 maps that to the
    // viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
    EXPECT_NEAR(viewport.z, 20.0f, 1e-3f);
  }
}

TEST_F(CameraTest, PixelRectFollowsTheScreenUntilSet) {
  Device::SetScreenSize(400, 200);
  Camera& camera = GameObject::Create("cam").AddComponent<Camera>();
  EXPECT_EQ(camera.PixelRect(), (Rect{0, 0, 400, 200}));
  // No rectangle has been set on the camera yet, so the new screen size must show up without any
  // call on it.
  Device::SetScreenSize(640, 480);
  EXPECT_EQ(camera.PixelRect(), (Rect{0, 0, 640, 480}));

  camera.SetPixelRect({100, 50, 200, 100});
  // The rectangle starts at (100, 50) and is 200 by 100, so the result is (200 - 100) / 200 = 0.5
  // and (100 - 50) / 100 = 0.5. Depth passes through unchanged.
  ExpectNear(camera.ScreenToViewportPoint({200, 100, 7}), {0.5f, 0.5f, 7});
  // The reverse: 100 + 1 * 200 = 300 and 50 + 0 * 100 = 50.
  ExpectNear(camera.ViewportToScreenPoint({1, 0, 3}), {300, 50, 3});
  EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
  // A zero width would leave nothing to divide by in the viewport conversion, so the previous
  // rectangle stays in force.
  camera.SetPixelRect({0, 0, 0, 10});  // empty: ignored
  EXPECT_EQ(camera.PixelRect(), (Rect{100, 50, 200, 100}));
  camera.UseFullScreen();
  EXPECT_EQ(camera.PixelRect(), (Rect{0, 0, 640, 480}));
}

TEST_F(CameraTest, CamerasAreFoundByTheirObjectsTag) {
  GameObject& ui = GameObject::Create("ui");
  ui.SetTag("UICamera");
  Camera& uiCamera = ui.AddComponent<Camera>();
  // Shares its tag with the real main camera and is made earlier, so the lookup has to skip it for
  // being inactive and not just take the first match.
  GameObject& hidden = GameObject::Create("main, inactive");
  hidden.SetTag("MAINCamera");
  hidden.AddComponent<Camera>();
  hidden.SetActive(false);
  GameObject& main = GameObject::Create("main");
  main.SetTag("MAINCamera");
  Camera& mainCamera = main.AddComponent<Camera>();
  // The lower depth puts this camera ahead of the UI camera in the list, although it was made
  // later.
  mainCamera.SetDepth(-1);

  EXPECT_EQ(Camera::FindWithTag("UICamera"), &uiCamera);
  EXPECT_EQ(Camera::FindWithTag("MAINCamera"), &mainCamera);
  EXPECT_EQ(Camera::FindWithTag("Untagged"), nullptr);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&mainCamera, &uiCamera}));
  mainCamera.SetEnabled(false);
  EXPECT_EQ(Camera::FindWithTag("MAINCamera"), nullptr);
}

TEST(PlaneTest, RaycastReportsHitsInFrontOnly) {
  const Plane ground({0, 1, 0}, Vec3{0, 0, 0});
  struct Case {
    const char* name;
    Ray ray;
    bool hit;
    float enter;
  };
  // The slanted direction has length 5 and is normalised, so its y part is -0.6 and the hit lies
  // at 3 / 0.6 = 5. A plane behind the origin is a miss but still reports its negative distance.
  const Case cases[] = {
      {"down onto the ground", Ray({0, 10, 0}, {0, -1, 0}), true, 10},
      {"slanted", Ray({0, 3, -4}, {0, -3, 4}), true, 5},
      {"ground behind the origin", Ray({0, 2, 0}, {0, 1, 0}), false, -2},
      {"parallel", Ray({0, 1, 0}, {1, 0, 0}), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value that no case expects, so the parallel case shows that a miss also writes
    // the result, as 0.
    float enter = 99;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-5f);
  }
  // The normal of length 2 is normalised too: the point at y = 1 is 2 below the plane at y = 3,
  // where an unscaled normal would give -4.
  EXPECT_FLOAT_EQ(Plane({0, 2, 0}, Vec3{0, 3, 0}).GetDistanceToPoint({5, 1, 5}), -2.0f);
}
