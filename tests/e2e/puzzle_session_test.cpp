// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture puzzle from the home screen, in portrait and landscape: the puzzle key opens
// the grid, the first tile opens a scrambled picture, dragging turns the cluster until it
// faces the camera again, it settles into the whole picture, the next key returns to the
// grid with the celebration, and after a relaunch on the same data folder the tile still
// shows its picture. With CB_PUZZLE_SHOTS set to a folder the screenshots are kept there
// (tools/puzzle_screenshots.sh makes the pictures in docs/ from them).
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/input/screen.h"
#include "puzzle/game_controller.h"
#include "puzzle/grid_button.h"
#include "puzzle/rotation_center.h"
#include "session.h"
#include "support/recording_ads.h"

namespace {

struct Size {
  int width, height;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class PuzzleSession : public e2e::Session, public ::testing::WithParamInterface<Size> {
 protected:
  cbtest::RecordingAds::Installed ads;

  app::RotationCenter& Puzzle() const {
    auto* p = engine::GameObject::FindObjectOfType<app::RotationCenter>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  app::GridButton& FirstTile() const {
    engine::GameObject* g = engine::GameObject::Find("PuzzleTile1");
    EXPECT_NE(g, nullptr);
    return *g->GetComponent<app::GridButton>();
  }
  // Frames until the condition holds (at most limit).
  void RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Play("frames 1\n");
  }
  void Shot(const std::string& name) {
    const std::string file = name + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
    Play("screenshot " + dir.File(file) + "\n");
    if (const char* keep = std::getenv("CB_PUZZLE_SHOTS"); keep && *keep) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(dir.File(file), std::filesystem::path(keep) / file,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  // Drags as a player would: strokes from the middle of the screen, each frame a move that
  // turns the cluster part of the way towards facing the camera (the turn that is left once
  // any spin in the picture's own plane is set aside), until the puzzle takes control away.
  // A stroke that nears the screen's edge is lifted and started again from the middle.
  void TurnUpright() {
    app::RotationCenter& p = Puzzle();
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    const float perPixelX = p.rotationSpeed * p.smooth * (1.0f / 60) / w;  // degrees about up per pixel
    const float perPixelY = p.rotationSpeed * p.smooth * (1.0f / 60) / h;  // about right
    glm::vec2 at{w / 2, h / 2};
    bool nearlyShot = false;
    Play("down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
    for (int frame = 0; frame < 2000 && p.canRotate; ++frame) {
      const glm::quat q = p.transform().rotation();
      const glm::quat twist = glm::normalize(glm::quat(q.w, 0, 0, q.z));
      const glm::quat back = glm::conjugate(q * glm::conjugate(twist));  // what is left to turn
      const float angle = glm::degrees(glm::angle(back));
      if (angle < 12 && !nearlyShot) {
        Shot("puzzle-turning");  // nearly there: the pieces start to line up
        nearlyShot = true;
      }
      glm::vec3 axis = angle > 1e-4f ? glm::axis(back) : glm::vec3(1, 0, 0);
      const float step = std::min(4.0f, angle * 0.5f);
      const glm::vec2 move{-step * axis.y / perPixelX, step * axis.x / perPixelY};
      if (at.x + move.x < 20 || at.x + move.x > w - 20 || at.y + move.y < 20 || at.y + move.y > h - 20) {
        Play("up\nframes 20\ndown " + std::to_string(w / 2) + " " + std::to_string(h / 2) + "\n");
        at = {w / 2, h / 2};
        continue;
      }
      at += move;
      Play("move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
    }
    Play("frames 1\nup\n");
  }
};

}  // namespace

TEST_P(PuzzleSession, SolveThePictureAndFindItSolvedAfterARelaunch) {
  const Size size = GetParam();
  Open("Main", size.width, size.height);
  Play("frames 20\nclick PuzzleButton\nframes 5\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Puzzle");
  auto* controller = engine::GameObject::FindObjectOfType<app::GameController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->deletePrefs);
  RunUntil([&] { return !controller->fadeImage->raycastTarget; });
  EXPECT_EQ(FirstTile().indexText->text, "1");
  EXPECT_FALSE(FirstTile().image->gameObject().activeSelf());
  Shot("puzzle-grid");

  // The first picture, cut in ten a side and spun.
  Play("click PuzzleTile1\n");
  app::RotationCenter& puzzle = Puzzle();
  RunUntil([&] { return puzzle.started && !controller->fadeImage->raycastTarget; });
  ASSERT_TRUE(puzzle.started);
  EXPECT_EQ(puzzle.gridSize, 10);
  EXPECT_EQ(puzzle.transform().childCount(), 1 + 100);
  const glm::quat q = puzzle.transform().rotation();
  EXPECT_FALSE(std::fabs(q.x) < 0.01f && std::fabs(q.y) < 0.01f) << "the cluster starts turned away";
  Shot("puzzle-scrambled");

  TurnUpright();
  ASSERT_FALSE(puzzle.canRotate) << "the drag brought the cluster to face the camera";
  RunUntil([&] { return !puzzle.started; }, 300);
  EXPECT_EQ(puzzle.transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(puzzle.imageSR->gameObject().activeSelf());
  Play("frames 50\n");  // the whole picture's bump and shine
  EXPECT_EQ(puzzle.transform().childCount(), 1) << "the pieces are gone, the whole picture shows";
  EXPECT_EQ(store->GetInt("Image0"), 1);
  // The middle of the screen shows the middle of the picture.
  Shot("puzzle-solved");
  const platform::Image solvedShot = Screenshot("puzzle-solved-" + std::to_string(size.width) + "x" +
                                                std::to_string(size.height) + ".png");
  const engine::Texture2D& picture = *puzzle.imageSR->sprite->texture;
  const engine::Color32 middle = picture.GetPixel32(picture.width() / 2 + 40, picture.height() / 2 + 40);
  const float unitsPerPixel = 2 * engine::Camera::main()->orthographicSize / static_cast<float>(size.height);
  const float pixelsPerTexel = 0.01f / unitsPerPixel;
  const engine::Color32 seen =
      At(solvedShot, {std::round(size.width / 2.0f + 40.5f * pixelsPerTexel), std::round(size.height / 2.0f + 40.5f * pixelsPerTexel)});
  EXPECT_NEAR(seen.r, middle.r, 12);
  EXPECT_NEAR(seen.g, middle.g, 12);
  EXPECT_NEAR(seen.b, middle.b, 12);

  // Back on the grid, the tile is celebrated.
  Play("click PuzzleNext\nmove 1 1\n");
  RunUntil([&] { return !controller->fadeImage->raycastTarget; });
  Play("frames 18\n");
  EXPECT_TRUE(FirstTile().image->gameObject().activeSelf());
  EXPECT_EQ(FirstTile().indexText->text, "");
  auto* stars = engine::GameObject::Find("Stars")->GetComponent<engine::ParticleSystem>();
  EXPECT_GT(stars->particleCount(), 20);
  EXPECT_EQ(stars->transform().parent()->parent(), &FirstTile().transform());
  EXPECT_EQ(std::count(ads.requests.begin(), ads.requests.end(), "interstitial"), 1);
  Shot("puzzle-celebration");
  Play("key back\nframes 5\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
  Play("quit\n");

  // A new launch on the same data folder.
  player.reset();
  engine.reset();
  store.reset();
  app::SpriteManager::instance = nullptr;
  Open("Puzzle", size.width, size.height);
  Play("frames 2\n");
  EXPECT_TRUE(FirstTile().image->gameObject().activeSelf());
  EXPECT_EQ(FirstTile().indexText->text, "");
  auto* second = engine::GameObject::Find("PuzzleTile2")->GetComponent<app::GridButton>();
  EXPECT_EQ(second->indexText->text, "2");
}

namespace {

// The puzzle screen opened by name, for what one window size shows as well as any.
class PuzzleScreenSession : public e2e::Session {
 protected:
  cbtest::RecordingAds::Installed ads;

  app::GameController& Controller() const { return *engine::GameObject::FindObjectOfType<app::GameController>(); }
  app::RotationCenter& Puzzle() const { return *engine::GameObject::FindObjectOfType<app::RotationCenter>(); }
  float Alpha(const char* panel) const {
    return engine::GameObject::Find(panel)->GetComponent<engine::CanvasGroup>()->alpha;
  }
  // Frames until the cover has cleared (and, when asked, the puzzle has started).
  void Settle(bool started = false) {
    for (int i = 0; i < 600 && (Controller().fadeImage->raycastTarget || (started && !Puzzle().started)); ++i)
      Play("frames 1\n");
  }
  // The screen point over texel (x, y) of the picture, when it stands whole about the origin.
  glm::vec2 ScreenOfTexel(const engine::Texture2D& picture, float x, float y) const {
    const glm::vec2 world = Puzzle().imageSR->sprite->worldSize();
    const glm::vec3 at{world.x * ((x + 0.5f) / static_cast<float>(picture.width()) - 0.5f),
                       world.y * ((y + 0.5f) / static_cast<float>(picture.height()) - 0.5f), 0};
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(at);
    return {std::floor(s.x), std::floor(s.y)};
  }
};

}  // namespace

// Turned upright, the pieces floating at their own depths show the picture as the whole
// picture does: the middle of every piece's cell has the same colour on both screens, so the
// solve changes nothing the player sees.
TEST_F(PuzzleScreenSession, UprightThePiecesLineUpIntoThePicture) {
  Open("Puzzle", 1280, 800);
  Play("frames 2\n");
  Settle();
  Play("click PuzzleTile1\n");
  Settle(true);
  app::RotationCenter& puzzle = Puzzle();
  ASSERT_EQ(puzzle.transform().childCount(), 1 + puzzle.gridSize * puzzle.gridSize);
  puzzle.transform().localRotation = glm::quat(1, 0, 0, 0);
  Play("frames 1\nscreenshot pieces.png\n");
  puzzle.DestroyParts();
  puzzle.imageSR->gameObject().SetActive(true);
  Play("frames 1\nscreenshot whole.png\n");
  const platform::Image pieces = Screenshot("pieces.png"), whole = Screenshot("whole.png");
  const engine::Texture2D& picture = *puzzle.imageSR->sprite->texture;
  const int n = puzzle.gridSize, cell = picture.width() / n;
  int differ = 0;
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) {
      const glm::vec2 at = ScreenOfTexel(picture, c * cell + cell / 2.0f, r * cell + cell / 2.0f);
      const engine::Color32 a = At(pieces, at), b = At(whole, at);
      differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
    }
  EXPECT_LE(differ, n * n / 50) << "cells whose piece shows another part of the picture";
}

// The back key closes what shows first: the question, then the settings; while playing it
// leaves the game unsolved with its pieces gone; it waits while the cover moves; after a
// solve it returns with the celebration; on the grid it goes home.
TEST_F(PuzzleScreenSession, TheBackKeyClosesWhatShowsFirst) {
  Open("Puzzle", 1280, 800);
  Play("frames 2\n");
  Settle();
  Play("click PuzzleSettings\n");
  Settle();
  Play("click PuzzleStartAgain\nframes 2\nkey back\n");
  EXPECT_FALSE(engine::GameObject::Find("PuzzleStartAgainQuestion"));
  EXPECT_EQ(Alpha("SETTINGS"), 1);
  Play("key back\n");
  Settle();
  EXPECT_EQ(Alpha("MENU"), 1);

  Play("click PuzzleTile2\n");
  Settle(true);
  Play("key back\n");
  Settle();
  EXPECT_EQ(Alpha("MENU"), 1);
  EXPECT_FALSE(Puzzle().started);
  EXPECT_EQ(Puzzle().transform().childCount(), 1) << "the pieces are gone";
  EXPECT_FALSE(store->HasKey("Image1"));

  Play("click PuzzleTile2\nframes 2\nkey back\n");
  Settle(true);
  EXPECT_EQ(Alpha("GAME"), 1) << "a back key while the cover moves is not taken";
  Controller().ImageFinished();
  Play("key back\n");
  Settle();
  Play("frames 18\n");
  EXPECT_EQ(Alpha("MENU"), 1);
  EXPECT_EQ(store->GetInt("Image1"), 1);
  EXPECT_TRUE(engine::GameObject::Find("PuzzleTile2")->GetComponent<app::GridButton>()->image->gameObject().activeSelf());
  EXPECT_EQ(std::count(ads.requests.begin(), ads.requests.end(), "interstitial"), 1) << "celebrated";

  Play("key back\nframes 3\n");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
}

INSTANTIATE_TEST_SUITE_P(Screens, PuzzleSession,
                         ::testing::Values(Size{1080, 1920}, Size{1920, 1080}, Size{1280, 800}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });
