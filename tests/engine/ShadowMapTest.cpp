// Fitting the sun's shadow box: every caster inside the light's clip space, tightly, whatever the
// sun's direction; world boxes of moved and rotated meshes; the camera's shadow distance.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ShadowMap.h"

namespace {

// Bits 0, 1 and 2 of c choose the sign on x, y and z, so c = 5 gives center + (1, -1, 1) *
// extents. The extents are half sizes, so the eight values reach the eight corners of the box.
std::vector<glm::vec3> Corners(const eng::Bounds& b) {
  std::vector<glm::vec3> out;
  for (int c = 0; c < 8; ++c)
    out.push_back(b.center + glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1) * b.extents);
  return out;
}

TEST(ShadowMapFit, CastersFillTheLightsBoxForAnySunDirection) {
  const std::vector<eng::Bounds> casters = {
      {{-3, 0.5f, 0}, {0.5f, 0.5f, 0.5f}}, {{3, 1.5f, 4}, {1, 1.5f, 1}}, {{0, 1, 2}, {0.5f, 0.5f, 0.5f}}};
  // The straight-down sun is parallel to the world's up axis, where a view built from a cross
  // product with that axis would collapse. The last direction is almost level, the other extreme.
  for (const glm::vec3 sun :
       {glm::vec3(0.3f, -1, 0.4f), glm::vec3(0, -1, 0), glm::vec3(-0.6f, -0.7f, 0.35f), glm::vec3(1, -0.05f, 0)}) {
    SCOPED_TRACE(testing::Message() << sun.x << "," << sun.y << "," << sun.z);
    const glm::mat4 m = eng::ShadowMap::LightViewProjection(sun, casters, 1.f);
    // The limits start inside out, so the first corner replaces both of them.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& b : casters)
      for (const glm::vec3 p : Corners(b)) {
        const glm::vec4 clip = m * glm::vec4(p, 1.f);
        lo = glm::min(lo, glm::vec3(clip) / clip.w);
        hi = glm::max(hi, glm::vec3(clip) / clip.w);
      }
    // Checking both ends for equality tests two things: a caster outside would push lo.x below -1,
    // and a loose box would leave it above.
    EXPECT_NEAR(lo.x, -1.f, 1e-4f);
    EXPECT_NEAR(hi.x, 1.f, 1e-4f);
    EXPECT_NEAR(lo.y, -1.f, 1e-4f);
    EXPECT_NEAR(hi.y, 1.f, 1e-4f);
    EXPECT_GT(lo.z, -1.f) << "the margin keeps the casters off the near plane";
    EXPECT_LT(hi.z, 1.f);
    // Depth grows along the light: a point further down the sun's ray is deeper.
    const glm::vec4 a = m * glm::vec4(0, 1, 2, 1),
                    b = m * glm::vec4(glm::vec3(0, 1, 2) + 0.5f * glm::normalize(sun), 1);
    // Both points lie on one ray, starting at the third caster's centre, with b half a unit
    // further on.
    EXPECT_GT(b.z, a.z);
    EXPECT_NEAR(a.x, b.x, 1e-4f) << "and stays on the same texel";
  }
}

TEST(ShadowMapFit, WorldBoundsHoldTheMovedAndRotatedMesh) {
  const eng::Bounds cube{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
  // glm multiplies on the right, so the matrix is translate * rotate * scale and a point is scaled
  // first. Another order would skew the box or move its centre.
  glm::mat4 model = glm::translate(glm::mat4(1.f), {10, 2, -4});
  model = glm::rotate(model, glm::radians(45.f), {0, 1, 0});
  model = glm::scale(model, {2, 1, 2});
  const eng::Bounds world = eng::ShadowMap::WorldBounds(cube, model);
  EXPECT_NEAR(world.center.x, 10.f, 1e-5f);
  EXPECT_NEAR(world.center.y, 2.f, 1e-5f);
  // The half size 0.5 is scaled to 1, then the turn gives 1 * cos 45 + 1 * sin 45 = 1.414. The
  // height is neither scaled nor tilted and stays 0.5.
  EXPECT_NEAR(world.extents.x, std::sqrt(2.f), 1e-4f) << "a 2x2 square turned 45 degrees";
  EXPECT_NEAR(world.extents.y, 0.5f, 1e-5f);
  EXPECT_NEAR(world.extents.z, std::sqrt(2.f), 1e-4f);
}

TEST(ShadowMapFit, ClippingKeepsThePartNearTheCamera) {
  // A flat box: x from -50 to 50, z from -30 to 70, with no height. Zero thickness must not count
  // as empty.
  eng::Bounds ground{{0, 0, 20}, {50, 0, 50}};
  // Clip shrinks the box it is given. Around z = -12 a distance of 30 reaches from -42 to 18, so z
  // keeps -30 to 18, while x is cut to -30 to 30.
  ASSERT_TRUE(eng::ShadowMap::Clip(ground, {0, 4, -12}, 30.f));
  EXPECT_NEAR(ground.min().x, -30.f, 1e-4f);
  EXPECT_NEAR(ground.max().x, 30.f, 1e-4f);
  EXPECT_NEAR(ground.min().z, -30.f, 1e-4f);
  EXPECT_NEAR(ground.max().z, 18.f, 1e-4f);
  eng::Bounds far{{0, 0, 200}, {1, 1, 1}};
  EXPECT_FALSE(eng::ShadowMap::Clip(far, {0, 4, -12}, 30.f)) << "beyond the shadow distance";
}

}  // namespace
