// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/game_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "puzzle_screen.h"

using namespace engine;

namespace {

// Plays the puzzle game's menu, game and settings flow on the screen its base class builds, and
// checks what the player would see, hear and find stored. Tiles read the solved flags during the
// first frame, so a test that wants solved pictures writes to the store before running one. Panel
// changes go through a fading cover, so most tests run frames until the fade is over before they
// look at the panels. A solve is reported to the controller directly, without turning the cluster.
class GameControllerTest : public puzzletest::PuzzleScreen {
 protected:
  bool Shows(const Ref<CanvasGroup>& g) const { return g->alpha == 1 && g->interactable && g->blocksRaycasts; }
  // Not the opposite of Shows: a group with only some of the three properties set is neither shown
  // nor hidden, so tests ask for the state they mean.
  bool Hidden(const Ref<CanvasGroup>& g) const { return g->alpha == 0 && !g->interactable && !g->blocksRaycasts; }
  bool PictureShows(int i) const { return tiles[i]->image->gameObject().activeSelf(); }
  const std::string& Number(int i) const { return tiles[i]->indexText->text; }
  int Interstitials() const { return static_cast<int>(std::count(ads.requests.begin(), ads.requests.end(), "interstitial")); }

  // Starts the screen, plays picture i and solves it.
  void Solve(int i) {
    // Ends the fade that opens the screen, so that the game's own fade starts from a clear cover.
    FinishFades();
    controller->SetGame(i);
    FinishFades();
    // Clears the pieces, then tells the controller of the solve as the cluster would after
    // settling. ImageFinished takes no index: it relies on SetGame having chosen the picture.
    puzzle->DestroyParts();
    controller->ImageFinished();
  }
};

}  // namespace

TEST_F(GameControllerTest, TilesOfAFreshStoreShowTheirNumbersOnly) {
  Frame();
  EXPECT_EQ(ads.requests, (std::vector<std::string>{"banner bottom smart"}));
  EXPECT_TRUE(cover->gameObject().activeSelf());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Number(i), std::to_string(i + 1));
    EXPECT_FALSE(PictureShows(i));
    EXPECT_EQ(tiles[i]->image->sprite, pictures[i]);
  }
  // Tiles beyond the pictures are hidden.
  EXPECT_FALSE(tiles[3]->gameObject().activeSelf());
  EXPECT_FALSE(tiles[4]->gameObject().activeSelf());
}

TEST_F(GameControllerTest, OnlyAFlagOfOneCountsAsSolved) {
  // Three stored values that look alike: the integer 1, another integer that is not zero, and the
  // text "1". Only the first makes a tile solved.
  store.SetInt("Image0", 1);
  store.SetInt("Image1", 2);
  store.SetString("Image2", "1");
  Frame();
  EXPECT_EQ(Number(0), "");
  EXPECT_TRUE(PictureShows(0));
  for (int i : {1, 2}) {
    EXPECT_EQ(Number(i), std::to_string(i + 1));
    EXPECT_FALSE(PictureShows(i));
  }
}

TEST_F(GameControllerTest, ATileStartsAGameOnItsPicture) {
  FinishFades();
  EXPECT_TRUE(Shows(controller->MENU));
  // Goes through the tile's own button, which also proves that the tile is wired to its index.
  tiles[2]->GetComponent<Button>()->Press();
  EXPECT_EQ(app::GameController::activeImage, 2);
  EXPECT_EQ(tiles[2]->GetComponent<Animator>()->GetCurrentStateName(), "Roll");
  EXPECT_TRUE(controller->backButton->activeSelf());
  EXPECT_FALSE(controller->nextButton->activeSelf());
  EXPECT_EQ(openSound->playCount(), 1);
  EXPECT_EQ(whole->sprite, pictures[2]);
  EXPECT_TRUE(cover->raycastTarget) << "the cover takes touches while it fades";
  FinishFades();
  EXPECT_TRUE(Shows(controller->GAME));
  EXPECT_TRUE(Hidden(controller->MENU));
  EXPECT_TRUE(Hidden(controller->SETTINGS));
  EXPECT_TRUE(puzzle->started);
  // Child 0 of the cluster is the whole picture and the rest are pieces, so a grid of 10 has 1 +
  // 100 children.
  EXPECT_EQ(puzzle->transform().childCount(), 1 + puzzle->gridSize * puzzle->gridSize);
}

TEST_F(GameControllerTest, ASolveIsStoredAndShownOnItsTile) {
  // A faint tint set beforehand, so the check for white below shows that the solve resets the
  // colour.
  tiles[1]->image->color = Color(1, 1, 1, 0.2f);
  Solve(1);
  EXPECT_FALSE(controller->backButton->activeSelf());
  EXPECT_TRUE(controller->nextButton->activeSelf());
  EXPECT_EQ(store.GetInt("Image1"), 1);
  EXPECT_FALSE(store.HasKey("Image0"));
  EXPECT_EQ(tiles[1]->image->color, Color::white());
  EXPECT_EQ(Number(1), "");
  EXPECT_FALSE(PictureShows(1)) << "the picture waits for the grid to greet it";
  EXPECT_EQ(solvedSound->playCount(), 1);
}

TEST_F(GameControllerTest, TheFadeTakesHalfASecondEachWayAtSpeedTwo) {
  // Steps of 1/30 a frame: covered after 0.5 s, the new panel shows under the full cover and
  // stays covered 0.25 s, then the cover clears in another 0.5 s.
  controller->fadeSpeed = 2;
  int frames = 0;
  // The frame count is shared by all calls, so each result is the time since the test began, not
  // since the call before. The limit of 300 frames returns 5 s, which fails the check instead of
  // hanging.
  auto runUntil = [&](const std::function<bool()>& done) {
    while (!done() && frames < 300) {
      Frame();
      ++frames;
    }
    return frames * kFrame;
  };
  // Thirty steps of 1/30 may add up to slightly less than 1 and need one more frame, hence a
  // tolerance of one and a half frames.
  EXPECT_NEAR(runUntil([&] { return cover->color.a >= 1; }), 0.5f, 1.5f * kFrame);
  EXPECT_TRUE(Hidden(controller->MENU));
  EXPECT_NEAR(runUntil([&] { return Shows(controller->MENU); }), 0.5f, 1.5f * kFrame);
  EXPECT_GE(cover->color.a, 1.0f);
  // Measured from the start: 0.5 s to cover plus 0.25 s held.
  EXPECT_NEAR(runUntil([&] { return cover->color.a < 1; }), 0.75f, 1.5f * kFrame);
  EXPECT_TRUE(cover->raycastTarget);
  EXPECT_NEAR(runUntil([&] { return cover->color.a <= 0; }), 1.25f, 2.5f * kFrame);
  EXPECT_NEAR(runUntil([&] { return !cover->raycastTarget; }), 1.25f, 2.5f * kFrame);
}

TEST_F(GameControllerTest, TheCoverOvershootsByAStepAndTheNextFadeStartsThere) {
  // Steps of 0.14 from 0.05: up to 1.03, then down to -0.09; the next fade needs a step more.
  controller->fadeSpeed = 2;
  cover->color.a = 0.05f;
  const float dt = 0.07f;
  // Runs one whole fade and returns the highest alpha seen. It stops when the cover lets touches
  // through again, which leaves the final alpha for the caller to check.
  auto runFade = [&] {
    float top = cover->color.a;
    for (int i = 0; i < 100; ++i) {
      Frame(dt);
      top = std::max(top, cover->color.a);
      if (!cover->raycastTarget) break;
    }
    return top;
  };
  // Seven steps up give 0.05 + 7 * 0.14 = 1.03, and eight down give 1.03 - 8 * 0.14 = -0.09.
  // Neither end is clamped.
  EXPECT_NEAR(runFade(), 1.03f, 1e-4f);
  EXPECT_NEAR(cover->color.a, -0.09f, 1e-4f);
  controller->SetSettings();
  // No frame has run since SetSettings, so the call itself takes the first step: -0.09 + 0.14 =
  // 0.05.
  EXPECT_NEAR(cover->color.a, 0.05f, 1e-4f) << "the first step of the next fade, from -0.09";
  EXPECT_NEAR(runFade(), 1.03f, 1e-4f);
  EXPECT_NEAR(cover->color.a, -0.09f, 1e-4f);
}

TEST_F(GameControllerTest, ReturningWithTheSolveCelebratesTheTile) {
  Solve(0);
  controller->SetGrid(true);
  FinishFades();
  EXPECT_TRUE(Shows(controller->MENU));
  EXPECT_TRUE(PictureShows(0));
  EXPECT_EQ(Number(0), "");
  EXPECT_EQ(tiles[0]->GetComponent<Animator>()->GetCurrentStateName(), "Appear");
  EXPECT_TRUE(sparkles->isPlaying());
  // The effect is built under the canvas and moved into the solved tile when it plays.
  EXPECT_EQ(sparkles->transform().parent(), &tiles[0]->transform());
  EXPECT_EQ(sparkles->transform().GetSiblingIndex(), 0) << "behind the tile's own content";
  EXPECT_EQ(dynamic_cast<RectTransform&>(sparkles->transform()).anchoredPosition(), glm::vec2(0, 0));
  EXPECT_EQ(menuSound->playCount(), 1);
  EXPECT_EQ(Interstitials(), 1);
}

TEST_F(GameControllerTest, NoOtherWayBackCelebrates) {
  const std::vector<std::pair<const char*, std::function<void(app::GameController&)>>> ways = {
      {"SetGrid()", [](app::GameController& c) { c.SetGrid(); }},
      {"SetGrid(false)", [](app::GameController& c) { c.SetGrid(false); }},
      {"SetSettings()", [](app::GameController& c) { c.SetSettings(); }},
  };
  // All three ways run on the same screen, so the counts of sounds and ads add up over the loop
  // and must still be 0 at its end.
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    Solve(0);
    leave(*controller);
    FinishFades();
    EXPECT_FALSE(PictureShows(0)) << "the tile stays blank until the screen starts again";
    EXPECT_EQ(Number(0), "");
    EXPECT_EQ(tiles[0]->GetComponent<Animator>()->GetCurrentStateName(), "Roll");
    EXPECT_FALSE(sparkles->isPlaying());
    EXPECT_EQ(menuSound->playCount(), 0);
    EXPECT_EQ(Interstitials(), 0);
  }
}

TEST_F(GameControllerTest, StartingAllAgainClearsOnlyTheSolvedFlags) {
  store.SetInt("Image0", 1);
  store.SetInt("Image2", 1);
  // This key begins with "Image" as the solved flags do, so clearing by that prefix alone would
  // lose it.
  store.SetInt("ImageId", 12);
  store.SetInt("SOUND", 1);
  Frame();
  // Makes sure the tile really was solved first; otherwise the checks after clearing would prove
  // nothing.
  ASSERT_TRUE(PictureShows(0));
  controller->ClearSolvedFlags();
  EXPECT_FALSE(store.HasKey("Image0"));
  EXPECT_FALSE(store.HasKey("Image2"));
  EXPECT_EQ(store.GetInt("ImageId"), 12);
  EXPECT_EQ(store.GetInt("SOUND"), 1);
  // No frame runs after the clearing, so the tiles must have been refreshed by the call itself.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Number(i), std::to_string(i + 1));
    EXPECT_FALSE(PictureShows(i));
  }
}
