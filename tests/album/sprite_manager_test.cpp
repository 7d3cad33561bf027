// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/sprite_manager.h"

#include <gtest/gtest.h>

#include "colouring/texture_extension.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "platform/log.h"

using namespace engine;
using app::SpriteManager;
using History = SpriteManager::TouchColorHistory;
using Element = SpriteManager::HistoryElement;

namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};
const Color32 kBlue{0, 0, 255, 255};

class FillHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::TextureExtension::ServeFillHistory();  // the colouring screen's fill repaints the history
    manager = GameObject::Create("Catalogue")->AddComponent<SpriteManager>();
    undo = GameObject::Create("UndoButton")->AddComponent<Button>();
    redo = GameObject::Create("RedoButton")->AddComponent<Button>();
  }
  void TearDown() override { SpriteManager::instance = nullptr; }

  // The controls as (undo, redo).
  std::pair<bool, bool> controls() const { return {undo->interactable, redo->interactable}; }

  History history;
  // Constructed with the fixture, so it exists before SetUp creates game objects, and it is still
  // alive when TearDown runs.
  Engine engine;
  SpriteManager* manager = nullptr;
  Button* undo = nullptr;
  Button* redo = nullptr;
};

// Takes the colours as old then new, while the element stores the new one first; the swap in the
// initializer is deliberate.
Element Fill(float x, float y, Color32 from, Color32 to) { return Element{{x, y}, to, from}; }

}  // namespace

TEST_F(FillHistoryTest, PointerStatesDriveTheControls) {
  manager->CheckUnDoRedoButtonsStatus(history);
  EXPECT_EQ(history.clicking, -1);
  EXPECT_EQ(controls(), std::make_pair(false, false));

  // No picture is attached in this test, so only the pointer and the buttons move. Undo is enabled
  // from pointer 0 up, redo while the pointer is below the last index.
  for (int i = 0; i < 3; ++i) history.AddToHistory(Fill(float(i), 0, kWhite, kRed));
  EXPECT_EQ(history.clicking, 2);
  EXPECT_EQ(controls(), std::make_pair(true, false));

  history.Undo();
  EXPECT_EQ(history.clicking, 1);
  EXPECT_EQ(controls(), std::make_pair(true, true));

  // A new fill drops the undone third one.
  history.AddToHistory(Fill(9, 9, kWhite, kBlue));
  ASSERT_EQ(history.elements.size(), 3u);
  EXPECT_EQ(history.elements[2].position, glm::vec2(9, 9));
  EXPECT_EQ(history.clicking, 2);
  EXPECT_EQ(controls(), std::make_pair(true, false));

  for (int i = 0; i < 3; ++i) history.Undo();
  EXPECT_EQ(history.clicking, -1);
  EXPECT_EQ(controls(), std::make_pair(false, true));
  // Serves as a marker: recomputing the controls at pointer -1 would turn it back to false.
  undo->interactable = true;  // a further undo changes nothing, controls included
  history.Undo();
  EXPECT_EQ(history.clicking, -1);
  EXPECT_EQ(controls(), std::make_pair(true, true));

  history.Reset();
  EXPECT_TRUE(history.elements.empty());
  EXPECT_EQ(controls(), std::make_pair(true, true));  // until the next check
}

TEST_F(FillHistoryTest, MissingControlLogsAndChangesNothing) {
  // The object is gone at once, so redo dangles from here on and controls(), which reads it, can't
  // be used in this test.
  DestroyImmediate(&redo->gameObject());
  platform::log::Capture log;
  history.AddToHistory(Fill(0, 0, kWhite, kRed));
  EXPECT_TRUE(log.Contains(platform::log::Level::Error, "Undo/Redo null"));
  EXPECT_TRUE(undo->interactable);
  EXPECT_EQ(history.clicking, 0);
}

TEST_F(FillHistoryTest, UndoAndRedoRepaintTheRecordedRegionFromATruncatedSeed) {
  // Column 13 is outline: the seed (12.7, 40.2) must be taken as pixel 12, left of it.
  auto texture = std::make_shared<Texture2D>(20, 50, kWhite);
  for (int y = 0; y < 50; ++y) texture->SetPixel32(13, y, Color32{0, 0, 0, 255});
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 13; ++x) texture->SetPixel32(x, y, kRed);
  texture->Apply();
  // Clears the area left pending by the painting above, so that the check after Undo sees only
  // what Undo itself changed.
  texture->TakeUploadArea();
  GameObject* page = GameObject::Create("Image1");
  Image* image = page->AddComponent<Image>();
  image->sprite = Sprite::Create(texture);
  history.spriteReference = image;
  // Records a fill that the loops above have already painted: columns 0 to 12 went from white to
  // red.
  history.AddToHistory(Fill(12.7f, 40.2f, kWhite, kRed));

  history.Undo();
  EXPECT_EQ(texture->GetPixel32(0, 0), kWhite);
  EXPECT_EQ(texture->GetPixel32(12, 49), kWhite);
  EXPECT_EQ(texture->GetPixel32(14, 0), kWhite);
  // Exactly columns 0 to 12 over the full height; rounding the seed to 13 would have hit the
  // outline instead.
  EXPECT_EQ(texture->pendingUploadArea(), (RectInt{0, 0, 13, 50}));  // applied

  history.Redo();
  EXPECT_EQ(history.clicking, 0);
  EXPECT_EQ(texture->GetPixel32(5, 5), kRed);
  // Column 14 was white all along, so it is the red repaint that would show a leak across the
  // outline.
  EXPECT_EQ(texture->GetPixel32(14, 5), kWhite);
}

TEST_F(FillHistoryTest, PointerOutsideTheListNeverReadsOutsideIt) {
  for (int i = 0; i < 3; ++i) history.AddToHistory(Fill(float(i), 0, kWhite, kRed));
  struct Case {
    int stored;
    bool undo;
    int after;
  };
  // A pointer past the end counts as all applied; one below -1 as nothing applied.
  for (Case c : {Case{7, true, 1}, Case{7, false, 2}, Case{-5, true, -1}, Case{-5, false, 0}}) {
    history.clicking = c.stored;
    if (c.undo)
      history.Undo();
    else
      history.Redo();
    EXPECT_EQ(history.clicking, c.after) << "stored " << c.stored << (c.undo ? " undo" : " redo");
  }
  history.clicking = 7;
  manager->CheckUnDoRedoButtonsStatus(history);
  EXPECT_EQ(controls(), std::make_pair(true, false));
}

TEST(SpriteManagerLifetime, FirstInstanceSurvivesLoadsAndLaterCopiesRemoveThemselves) {
  Engine engine;
  // Runs on every load of the scene, so the second load creates a second manager that has to give
  // way to the first.
  engine.RegisterScene("Main", [](Scene&) {
    auto* m = GameObject::Create("Catalogue")->AddComponent<SpriteManager>();
    m->albums.resize(2);
  });
  engine.LoadSceneNow("Main");
  Ref<SpriteManager> first = SpriteManager::instance;
  ASSERT_TRUE(first);
  first->selectedAlbum = 1;
  SceneManager::LoadScene("Main");
  // Gives the requested load a frame to happen and the extra manager time to go before the checks.
  engine.Step(0.016f);
  EXPECT_EQ(SpriteManager::instance.get(), first.get());
  EXPECT_EQ(SpriteManager::instance->selectedAlbum, 1);
  EXPECT_EQ(GameObject::FindObjectsOfType<SpriteManager>().size(), 1u);
  SpriteManager::instance = nullptr;
}
