// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The studio from the home screen, offscreen: a colour picked on the wheel, a bucket fill and
// a soft brush stroke on the render target, checked in the target's pixels and on screen;
// then the splash room, where a tap throws paint onto the back wall and the debug rays show
// only when switched on.
#include <gtest/gtest.h>

#include <cmath>

#include "colour/color_selector.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/raw_image.h"
#include "painting/my_painter.h"
#include "painting/paint_decal.h"
#include "painting/painter_script.h"
#include "session.h"

namespace {

using engine::Color32;
using engine::GameObject;

class StudioSession : public e2e::Session {
 protected:
  app::MyPainter& Painter() const { return *GameObject::Find("Drawing")->GetComponent<app::MyPainter>(); }
  engine::Texture2D& Target() const { return *Painter().drawing->texture(); }

  // The screen point over the centre of drawing pixel (x, y), through the UI's camera.
  glm::vec2 ScreenOfDrawing(float x, float y) const {
    auto& rt = dynamic_cast<engine::RectTransform&>(GameObject::Find("Drawing")->transform());
    glm::vec3 c[4];
    rt.GetWorldCorners(c);
    const float side = static_cast<float>(Painter().size);
    const glm::vec3 world = c[0] + (c[3] - c[0]) * ((x + 0.5f) / side) + (c[1] - c[0]) * ((y + 0.5f) / side);
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {std::round(s.x), std::round(s.y)};
  }
  // The screen point over local point p of the colour wheel, through the wheel's camera.
  glm::vec2 ScreenOfWheel(glm::vec2 p) const {
    const GameObject* wheel = GameObject::Find("ColorWheel");
    const auto* camera = GameObject::Find("WheelCamera")->GetComponent<engine::Camera>();
    const glm::vec3 s = camera->WorldToScreenPoint(wheel->transform().TransformPoint({p, 0}));
    return {std::round(s.x), std::round(s.y)};
  }
  void TapAt(glm::vec2 p) { Play("tap " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) + "\n"); }

  static int Distance(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
};

TEST_F(StudioSession, AWheelColourFillsWithTheBucketAndPaintsASoftStrokeOnTheRenderTarget) {
  Open("Main", 1280, 800);
  Play("frames 2\nclick StudioButton\nframes 3\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Studio");
  app::MyPainter& painter = Painter();
  ASSERT_EQ(painter.size, 1024);
  // The page's corner is paper, its background region.
  ASSERT_EQ(Target().GetPixel32(40, 40), Color32(255, 255, 255, 255));

  // The wheel: a hue on the ring to the right (a quarter turn: yellow-green), then a shade
  // near the triangle's top corner. The studio paints with it from the next frame.
  TapAt(ScreenOfWheel({app::ColorSelector::kCursorRadius, 0}));
  TapAt(ScreenOfWheel({0, 0.09f}));
  Play("frames 1\n");
  const engine::Color wheel = app::ColorSelector::GetColor();
  EXPECT_GT(wheel.g, 0.8f);
  EXPECT_GT(wheel.g, wheel.b + 0.3f);
  EXPECT_EQ(painter.color, wheel);
  const Color32 paint(engine::Color(std::clamp(wheel.r, 0.0f, 1.0f), std::clamp(wheel.g, 0.0f, 1.0f),
                                    std::clamp(wheel.b, 0.0f, 1.0f), 1));

  // The bucket fills the background region under the finger, up to the line art.
  Play("click Bucket\n");
  TapAt(ScreenOfDrawing(40, 40));
  EXPECT_EQ(painter.tool, app::PaintTool::Bucket);
  EXPECT_LE(Distance(Target().GetPixel32(40, 40), paint), 3);
  EXPECT_LE(Distance(Target().GetPixel32(1000, 900), paint), 3) << "the far corner is the same region";
  Play("screenshot bucket.png\n");
  const platform::Image bucketShot = Screenshot("bucket.png");
  EXPECT_LE(Distance(At(bucketShot, ScreenOfDrawing(60, 60)), paint), 6);

  // A soft brush stroke in another colour across the background near the top.
  TapAt(ScreenOfWheel({0, -0.235f}));  // hue 0.5: cyan
  Play("frames 1\nclick Brush\n");
  const Color32 cyan(engine::Color(std::clamp(painter.color.r, 0.0f, 1.0f), std::clamp(painter.color.g, 0.0f, 1.0f),
                                   std::clamp(painter.color.b, 0.0f, 1.0f), 1));
  ASSERT_GT(Distance(cyan, paint), 100);
  const glm::vec2 from = ScreenOfDrawing(150, 950), to = ScreenOfDrawing(350, 950);
  Play("drag " + std::to_string(int(from.x)) + " " + std::to_string(int(from.y)) + " " + std::to_string(int(to.x)) +
       " " + std::to_string(int(to.y)) + " 10\nframes 1\nscreenshot brush.png\n");
  const float rad = painter.lineWidth;
  const int row = static_cast<int>(std::round(painter.currentMousePosition.y));
  EXPECT_LE(Distance(Target().GetPixel32(250, row), cyan), 3) << "the band's middle is full paint";
  // Its edge is soft: near the radius the paint is part of the way from the fill colour.
  const Color32 edge = Target().GetPixel32(250, row + static_cast<int>(rad * 0.85f));
  EXPECT_GT(Distance(edge, cyan), 20);
  EXPECT_GT(Distance(edge, paint), 20);
  EXPECT_LE(Distance(Target().GetPixel32(250, row + static_cast<int>(rad) + 2), paint), 3) << "beyond the radius";
  const platform::Image brushShot = Screenshot("brush.png");
  EXPECT_LE(Distance(At(brushShot, ScreenOfDrawing(250, static_cast<float>(row))), cyan), 6);
}

TEST_F(StudioSession, TheSplashRoomThrowsPaintOntoTheWallWithRaysShownOnlyWhenSwitchedOn) {
  Open("Studio", 1280, 800);
  Play("frames 2\nclick SplashRoomButton\nframes 3\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "SplashRoom");
  auto* rays = GameObject::Find("SplashRays")->GetComponent<engine::MeshRenderer>();

  // The middle of the back wall, through the room's perspective camera.
  engine::Camera* camera = engine::Camera::main();
  ASSERT_FALSE(camera->orthographic);
  const glm::vec3 wall = camera->WorldToScreenPoint({-1.0f, 3.0f, 6.0f});
  Play("tap " + std::to_string(int(wall.x)) + " " + std::to_string(int(wall.y)) + "\nframes 2\nscreenshot splash.png\n");
  app::PainterScript* painter = app::PainterScript::Instance.get();
  ASSERT_NE(painter, nullptr);
  EXPECT_NEAR(painter->mHitPoint.z, 6.0f - painter->SplashRange * 0.25f, 1e-3f);
  auto decals = GameObject::FindObjectsOfType<app::PaintDecal>();
  ASSERT_FALSE(decals.empty());
  EXPECT_EQ(GameObject::Find("Hint"), nullptr) << "the hint goes with the first splash";
  EXPECT_TRUE(rays->indices.empty()) << "no rays while they are switched off";

  // A decal lying on the back wall draws after it, and the screen shows its paint there.
  const GameObject* back = GameObject::Find("BackWall");
  const app::PaintDecal* onWall = nullptr;
  for (const app::PaintDecal* d : decals)
    if (d->GetComponent<engine::MeshRenderer>()->attachedTo.get() == back->GetComponent<engine::MeshRenderer>())
      onWall = d;
  ASSERT_NE(onWall, nullptr);
  const glm::vec3 at = camera->WorldToScreenPoint(onWall->transform().position());
  const Color32 seen = At(Screenshot("splash.png"), {std::round(at.x), std::round(at.y)});
  EXPECT_GT(seen.b, seen.r + 100) << "the blue paint is on the sky-blue wall's spot";

  Play("click RaysButton\nframes 1\n");
  EXPECT_EQ(rays->indices.size(), (painter->mRaysDebug.size() + 32) * 6u);
  Play("click RaysButton\nframes 1\nclick CleanButton\nframes 1\n");
  EXPECT_TRUE(rays->indices.empty());
  EXPECT_TRUE(GameObject::FindObjectsOfType<app::PaintDecal>().empty());
  Play("click HomeButton\nframes 2\n");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Studio");
}

// The studio keeps its painting while the app runs: a fill is still there after the splash
// room and after home; another page starts blank, and the softness key goes round its three
// steps, each kept across a visit too.
TEST_F(StudioSession, ThePaintingOutlastsAVisitElsewhereAndAnotherPageStartsBlank) {
  Open("Studio", 1280, 800);
  Play("frames 2\nclick Bucket\n");
  TapAt(ScreenOfWheel({app::ColorSelector::kCursorRadius, 0}));
  Play("frames 1\n");
  TapAt(ScreenOfDrawing(40, 40));
  const Color32 filled = Target().GetPixel32(40, 40);
  ASSERT_NE(filled, Color32(255, 255, 255, 255));
  const float hardness = Painter().hardness;
  Play("click Softness\nframes 1\n");
  const float harder = Painter().hardness;
  EXPECT_NE(harder, hardness);

  Play("click SplashRoomButton\nframes 3\nclick HomeButton\nframes 3\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Studio");
  Play("frames 2\n");
  EXPECT_EQ(Target().GetPixel32(40, 40), filled) << "back from the splash room";
  EXPECT_EQ(Painter().hardness, harder);
  Play("click HomeButton\nframes 3\nclick StudioButton\nframes 3\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Studio");
  EXPECT_EQ(Target().GetPixel32(40, 40), filled) << "back from home";

  Play("click NewPageButton\nframes 2\n");
  EXPECT_EQ(Target().GetPixel32(40, 40), Color32(255, 255, 255, 255)) << "the next page is blank";
  Play("click Softness\nframes 1\nclick Softness\nframes 1\n");
  EXPECT_EQ(Painter().hardness, hardness) << "three steps round";
}

}  // namespace
