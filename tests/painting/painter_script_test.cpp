// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The decal splash painter over a flat floor (a plane collider at y = 0): the splash count,
// decals only where scatter rays meet the floor, their size, facing and life, the press ray
// through the main camera, and the log lines of a second painter and a missing template.
// Also the decal itself: it trims its square to the face it lies on and fades away.
#include "painting/painter_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/plane_collider.h"
#include "engine/render/mesh_renderer.h"
#include "painting/paint_decal.h"
#include "platform/log.h"

using namespace engine;
using app::PaintDecal;
using app::PainterScript;

namespace {

constexpr float kFrame = 0.1f;

class SplashTest : public ::testing::Test {
 protected:
  SplashTest() {
    Screen::SetResolution(800, 600);
    Random::InitState(7);
    GameObject::Create("Floor")->AddComponent<PlaneCollider>()->size = {10, 10};
  }
  ~SplashTest() override { PainterScript::Instance = nullptr; }

  PainterScript* MakePainter(bool withTemplate = true) {
    BuildScope scope;  // the template is set before the painter wakes, as a scene sets it
    auto* p = GameObject::Create("Painter")->AddComponent<PainterScript>();
    if (withTemplate) p->PaintTemplate = {"Decal", [](GameObject& g) { g.tag = "Decal"; }};
    return p;
  }
  static std::vector<GameObject*> Decals() { return GameObject::FindGameObjectsWithTag("Decal"); }

  Engine engine;
};

TEST_F(SplashTest, ASecondPainterTakesOverWithAnErrorAndAMissingTemplateIsReported) {
  platform::log::Capture log;
  PainterScript* first = MakePainter();
  EXPECT_EQ(PainterScript::Instance.get(), first);
  EXPECT_EQ(log.Count("More than one Painter has been instanciated in this scene!"), 0);
  EXPECT_EQ(log.Count("Missing Paint decal prefab!"), 0);
  PainterScript* second = MakePainter(false);
  EXPECT_EQ(PainterScript::Instance.get(), second);
  EXPECT_TRUE(log.Contains(platform::log::Level::Error, "More than one Painter has been instanciated in this scene!"));
  EXPECT_TRUE(log.Contains(platform::log::Level::Error, "Missing Paint decal prefab!"));
  // Without a template a splash still scatters its rays and places nothing.
  second->Paint({0, 0.5f, 0});
  EXPECT_FALSE(second->mRaysDebug.empty());
  EXPECT_TRUE(Decals().empty());
}

TEST_F(SplashTest, EqualBoundsCastTheirCountPlusTwoRaysAndDecalsLandOnlyWhereRaysMeetTheFloor) {
  PainterScript* p = MakePainter();
  EXPECT_FALSE(p->mDrawDebug);
  for (int count : {0, 3, 8}) {
    SCOPED_TRACE(count);
    for (GameObject* d : Decals()) DestroyImmediate(d);
    p->MinSplashs = p->MaxSplashs = count;
    const glm::vec3 centre{1, 0.5f, -2};
    p->Paint(centre);
    EXPECT_TRUE(p->mDrawDebug);
    EXPECT_EQ(p->mHitPoint, centre);
    ASSERT_EQ(p->mRaysDebug.size(), static_cast<std::size_t>(count + 2));
    // A ray meets the floor within its length when it points down steeply enough.
    int hits = 0;
    for (const Ray& r : p->mRaysDebug) {
      EXPECT_EQ(r.origin, centre);
      EXPECT_NEAR(glm::length(r.direction), p->SplashRange, 1e-4f);
      if (r.direction.y < 0 && centre.y / -r.direction.y * glm::length(r.direction) <= p->SplashRange) ++hits;
    }
    const auto decals = Decals();
    EXPECT_EQ(static_cast<int>(decals.size()), hits);
    for (GameObject* d : decals) {
      const Transform& t = d->transform();
      EXPECT_NEAR(t.position().y, 0, 1e-5f);
      EXPECT_LE(glm::length(t.position() - centre), p->SplashRange + 1e-4f);
      // Facing away from the floor: the decal's back axis turned onto the floor's normal.
      EXPECT_NEAR(glm::dot(t.rotation() * glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)), 1, 1e-4f);
      EXPECT_EQ(t.localScale.x, t.localScale.y);
      EXPECT_GE(t.localScale.x, p->MinScale);
      EXPECT_LE(t.localScale.x, p->MaxScale);
      EXPECT_EQ(t.localScale.z, 1);
    }
  }
  // A splash far above the floor places nothing: every ray ends in the air.
  for (GameObject* d : Decals()) DestroyImmediate(d);
  p->Paint({0, 10, 0});
  EXPECT_TRUE(Decals().empty());
}

TEST_F(SplashTest, DecalsAreDestroyedTwentyFiveSecondsAfterTheSplash) {
  PainterScript* p = MakePainter();
  p->MinSplashs = p->MaxSplashs = 30;
  p->Paint({0, 0.3f, 0});
  const std::size_t placed = Decals().size();
  ASSERT_GT(placed, 0u);
  for (int i = 0; i < 248; ++i) engine.Step(kFrame);  // 24.8 s
  EXPECT_EQ(Decals().size(), placed);
  for (int i = 0; i < 4; ++i) engine.Step(kFrame);
  EXPECT_TRUE(Decals().empty());
}

TEST_F(SplashTest, APressCastsThroughTheMainCameraAndSplashesAQuarterRangeAboveTheSurface) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 5, -5};
  cam->transform().SetEulerAngles({45, 0, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = false;
  InputSystem input(engine);
  PainterScript* p = MakePainter();
  p->MinSplashs = p->MaxSplashs = 0;
  auto press = [&](float x, float y) {
    for (auto type : {platform::InputEventType::MouseDown, platform::InputEventType::MouseUp}) {
      platform::InputEvent e;
      e.type = type;
      e.x = x;
      e.y = y;
      input.Queue(e);
      engine.Step(kFrame);
    }
  };
  press(400, 300);  // the middle of the view looks down at 45 degrees onto the origin
  EXPECT_TRUE(p->mDrawDebug);
  EXPECT_NEAR(p->mHitPoint.x, 0, 1e-3f);
  EXPECT_NEAR(p->mHitPoint.y, 0.5f, 1e-3f);
  EXPECT_NEAR(p->mHitPoint.z, 0, 1e-3f);
  press(400, 599);  // the top of the view looks over the floor's edge into the sky
  EXPECT_NEAR(p->mHitPoint.y, 0.5f, 1e-3f) << "a press that meets nothing leaves the last splash";
  EXPECT_EQ(p->mRaysDebug.size(), 2u);
}

TEST_F(SplashTest, ADecalTrimsItsSquareToTheFaceItLiesOnAndFadesOverItsLastSeconds) {
  // A 1 x 1 box face at z = 0 facing -z, with its mesh and collider.
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<BoxCollider>()->center = {0, 0, 0.5f};
  auto* face = box->AddComponent<MeshRenderer>();
  const glm::vec3 corners[4] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  face->AddQuad(corners);
  // A decal of side 0.5 near the face's right edge, facing out of it.
  GameObject* d = GameObject::Create("Decal");
  d->transform().localPosition = {0.4f, 0, 0};
  auto* mesh = d->AddComponent<MeshRenderer>();
  const glm::vec3 square[4] = {{-0.25f, -0.25f, 0}, {-0.25f, 0.25f, 0}, {0.25f, 0.25f, 0}, {0.25f, -0.25f, 0}};
  mesh->AddQuad(square);
  auto* decal = d->AddComponent<PaintDecal>();
  decal->paint = Color(0.2f, 0.4f, 1.0f, 1);
  engine.Step(kFrame);
  EXPECT_EQ(mesh->attachedTo.get(), face);
  float minX = 1, maxX = -1, area = 0;
  for (const auto& v : mesh->vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(v.uv.x, v.position.x / 0.5f + 0.5f, 1e-5f);
  }
  for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const glm::vec3 a = mesh->vertices[mesh->indices[i]].position, b = mesh->vertices[mesh->indices[i + 1]].position,
                    c = mesh->vertices[mesh->indices[i + 2]].position;
    area += glm::cross(b - a, c - a).z * 0.5f;
  }
  EXPECT_NEAR(minX, -0.25f, 1e-5f);
  EXPECT_NEAR(maxX, 0.1f, 1e-5f) << "the part beyond the face's edge is cut off";
  EXPECT_NEAR(std::fabs(area), 0.175f, 1e-5f);
  EXPECT_LT(area, 0) << "the cut keeps the square's facing";
  EXPECT_EQ(mesh->color, decal->paint);
  // Full until its last seconds, then fading to nothing at the end of its life.
  decal->lifetime = 2.0f;
  decal->fadeTime = 1.0f;
  for (int i = 0; i < 2; ++i) engine.Step(0.25f);  // 0.6 s old
  EXPECT_NEAR(mesh->color.a, 1.0f, 1e-5f);
  for (int i = 0; i < 4; ++i) engine.Step(0.25f);  // 1.6 s: 0.4 s to go
  EXPECT_NEAR(mesh->color.a, 0.4f, 1e-4f);
  EXPECT_EQ(mesh->color.b, 1.0f);
}

TEST(FromToRotation, TurnsOneDirectionOntoAnotherIncludingTheOppositeOne) {
  const glm::vec3 back{0, 0, -1};
  for (glm::vec3 to : {glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1),
                       glm::normalize(glm::vec3(1, -2, 3))}) {
    const glm::vec3 got = PainterScript::FromToRotation(back, to) * back;
    EXPECT_NEAR(glm::length(got - to), 0, 1e-5f) << to.x << " " << to.y << " " << to.z;
  }
}

}  // namespace
