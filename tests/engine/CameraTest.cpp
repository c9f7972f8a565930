// Camera maths without a window: projection, screen/viewport conversions, rays and Camera::main.

#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "engine/app/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/TestWorld.h"

namespace {

// Compares each component on its own, so eps bounds the error per axis and not the distance. Both
// vectors are printed in full whichever axis fails.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.y, b.y, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.z, b.z, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : w(eng::RegisterRenderTypes) {}
  // Each call adds another object to the same world, so cameras pile up within a test. The world
  // owns the returned camera. The angles are in degrees.
  eng::Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, const std::string& name = "Cam") {
    eng::GameObject* go = w.world().CreateObject(name);
    go->transform().setPosition(position);
    go->transform().setEulerAngles(euler);
    return *go->AddComponent<eng::Camera>();
  }
  skytest::TestWorld w;
};

struct Pose {
  glm::vec3 position, euler;
};

// No rotation, a pure yaw, pitch and yaw together, and a 90 degree pitch, where forward is
// vertical and a wrong rotation order or up vector would show.
const std::vector<Pose> kPoses = {
    {{0, 0, 0}, {0, 0, 0}}, {{1, 2, 3}, {0, 90, 0}}, {{-5, 10, 2}, {30, 200, 0}}, {{0, 50, 0}, {90, 0, 0}}};

TEST_F(CameraTest, PointStraightAheadLandsOnTheScreenCentre) {
  for (const auto& p : kPoses) {
    eng::Camera& cam = MakeCamera(p.position, p.euler);
    const glm::vec3 ahead = p.position + cam.transform().forward() * 10.f;
    // The test screen is 1280 x 720, so its centre is (640, 360). The third component is the
    // distance along the camera's forward axis in world units, here 10, not a 0 to 1 depth.
    ExpectNear(cam.WorldToScreenPoint(ahead), {640, 360, 10});
    ExpectNear(cam.WorldToViewportPoint(ahead), {0.5f, 0.5f, 10});
    // Right and up of the camera are right and up on the screen (no mirroring).
    const glm::vec3 rightUp = ahead + cam.transform().right() + cam.transform().up();
    EXPECT_GT(cam.WorldToScreenPoint(rightUp).x, 640.f);
    EXPECT_GT(cam.WorldToScreenPoint(rightUp).y, 360.f);
  }
}

TEST_F(CameraTest, VerticalFieldOfViewSpansTheScreenHeight) {
  eng::Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam.fieldOfView = 60.f;
  // Half of the 60 degree angle: at distance 8 the view reaches 8 * tan(30°), about 4.62, above
  // and below the axis, so that height lands on the top row, 720.
  const float d = 8.f, half = d * std::tan(glm::radians(30.f));
  ExpectNear(cam.WorldToScreenPoint({0, half, d}), {640, 720, d});
  // The half width is the half height times the aspect, about 8.21. The lower left corner of the
  // view is pixel (0, 0), so screen y grows upwards.
  ExpectNear(cam.WorldToScreenPoint({-half * 1280.f / 720.f, -half, d}), {0, 0, d});
  EXPECT_NEAR(cam.aspect(), 1280.f / 720.f, 1e-5f);
  // Behind the camera the distance is negative.
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -3}).z, 0.f);
}

TEST_F(CameraTest, ScreenPointToRayInvertsWorldToScreenPoint) {
  for (bool ortho : {false, true}) {
    for (const auto& p : kPoses) {
      SCOPED_TRACE(ortho ? "orthographic" : "perspective");
      eng::Camera& cam = MakeCamera(p.position, p.euler);
      cam.orthographic = ortho;
      const eng::Transform& t = cam.transform();
      // Off the axis by different amounts to the right and down, so swapped or mirrored axes
      // cannot cancel out.
      const glm::vec3 target = p.position + t.forward() * 12.f + t.right() * 3.f - t.up() * 1.5f;
      const glm::vec3 screen = cam.WorldToScreenPoint(target);
      const eng::Ray ray = cam.ScreenPointToRay(glm::vec2(screen));
      EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
      // Projects the target onto the ray. If the ray passes through the target, the point at this
      // distance is the target itself; a positive value means it lies ahead of the origin.
      const float along = glm::dot(target - ray.origin, ray.direction);
      EXPECT_GT(along, 0.f);
      ExpectNear(ray.GetPoint(along), target, 2e-3f);
      // The z that WorldToScreenPoint returned, 12 here, is what lets this call recover the full
      // position from a pixel.
      ExpectNear(cam.ScreenToWorldPoint(screen), target, 2e-3f);
      // The ray starts on the near plane.
      EXPECT_NEAR(glm::dot(ray.origin - p.position, t.forward()), cam.nearClipPlane, 1e-4f);
    }
  }
}

TEST_F(CameraTest, ViewportRectHalvesTheScreen) {
  // The rect is x, y, width and height as fractions of the screen: {0.5, 0, 0.5, 1} of 1280 x 720
  // starts at pixel (640, 0) and is 640 x 720 large.
  struct Case {
    glm::vec4 rect;
    glm::vec2 origin, size;
  };
  const std::vector<Case> cases = {{{0, 0, 1, 1}, {0, 0}, {1280, 720}},
                                   {{0.5f, 0, 0.5f, 1}, {640, 0}, {640, 720}},
                                   {{0, 0.5f, 1, 0.5f}, {0, 360}, {1280, 360}}};
  for (const auto& c : cases) {
    eng::Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam.rect = c.rect;
    EXPECT_EQ(cam.pixelOrigin(), c.origin);
    EXPECT_EQ(cam.pixelSize(), c.size);
    const glm::vec2 centre = c.origin + c.size * 0.5f;
    // Screen points count from the corner of the whole screen, not of the rect: for the right half
    // the centre is (960, 360).
    ExpectNear(cam.WorldToScreenPoint({0, 0, 5}), {centre, 5});
    const eng::Ray ray = cam.ScreenPointToRay(centre);
    ExpectNear(ray.direction, {0, 0, 1});
  }
}

TEST_F(CameraTest, SizeFollowsTheScreenAndTheTargetTexture) {
  eng::Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Set after the camera was made, so the camera has to read the current size and not one stored
  // at creation.
  w.engine().input().SetScreenSize(800, 600);
  EXPECT_EQ(cam.pixelSize(), glm::vec2(800, 600));
  // A target texture takes over from the screen size: the aspect becomes 256 / 128 = 2 and the
  // centre (128, 64).
  cam.targetTexture = std::make_shared<eng::RenderTexture>(256, 128);
  EXPECT_EQ(cam.pixelSize(), glm::vec2(256, 128));
  EXPECT_NEAR(cam.aspect(), 2.f, 1e-6f);
  ExpectNear(cam.WorldToScreenPoint({0, 0, 4}), {128, 64, 4});
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  eng::Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  cam.orthographic = true;
  cam.orthographicSize = 5.f;
  // The camera stands at z = -10, so the two points are 10 and 50 away. Both land on the top row
  // because orthographic size does not shrink with distance.
  ExpectNear(cam.WorldToScreenPoint({0, 5, 0}), {640, 720, 10});
  ExpectNear(cam.WorldToScreenPoint({0, 5, 40}), {640, 720, 50});
  ExpectNear(cam.ScreenPointToRay({0, 0}).direction, {0, 0, 1});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
  EXPECT_EQ(eng::Camera::main(w.world()), nullptr);
  eng::Camera& untagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
  eng::Camera& inactive = MakeCamera({0, 0, 0}, {0, 0, 0}, "Inactive");
  inactive.gameObject().setTag("MainCamera");
  inactive.gameObject().SetActive(false);
  eng::Camera& disabled = MakeCamera({0, 0, 0}, {0, 0, 0}, "Disabled");
  disabled.gameObject().setTag("MainCamera");
  disabled.setEnabled(false);
  // Each of the three cameras fails exactly one condition: the tag, the active object or the
  // enabled component.
  EXPECT_EQ(eng::Camera::main(w.world()), nullptr);
  eng::Camera& good = MakeCamera({0, 0, 0}, {0, 0, 0}, "Good");
  good.gameObject().setTag("MainCamera");
  eng::Camera& later = MakeCamera({0, 0, 0}, {0, 0, 0}, "Later");
  later.gameObject().setTag("MainCamera");
  EXPECT_EQ(eng::Camera::main(w.world()), &good);
  // This camera was created before Good, so it wins as soon as it is enabled; the answer follows
  // the current state at each call.
  disabled.setEnabled(true);
  EXPECT_EQ(eng::Camera::main(w.world()), &disabled);
  (void)untagged;
}

TEST_F(CameraTest, SceneFieldsIncludingATargetTextureLoad) {
  w.WriteScene("Main", {{{"name", "MiniMapCam"},
                         {"components",
                          {{{"type", "Camera"},
                            {"fields",
                             {{"fieldOfView", 40.0},
                              {"orthographic", true},
                              {"cullingMask", 256},
                              {"rect", {0.5, 0.5, 0.5, 0.5}},
                              {"targetTexture", {256, 256}}}}}}}}});
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  auto* cam = w.world().Find("MiniMapCam")->GetComponent<eng::Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40.f);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_EQ(cam->cullingMask, 256);
  ASSERT_NE(cam->targetTexture, nullptr);
  // The two numbers in the scene are the texture's width and height. The rect then takes half of
  // each, giving 128 x 128 pixels.
  EXPECT_EQ(cam->targetTexture->width, 256);
  EXPECT_EQ(cam->pixelSize(), glm::vec2(128, 128));
}

}  // namespace
