// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/game_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "platform/ads.h"
#include "platform/preference_store.h"
#include "puzzle/grid_button.h"
#include "puzzle/my_utils.h"
#include "puzzle/rotation_center.h"
#include "puzzle/ui_particles.h"

namespace app {

using engine::CanvasGroup;
using engine::Ref;

// Runs the flow between menu, puzzle and settings, and keeps one solved flag per picture in the
// preference store under "Image" plus its zero-based index. Start prepares the tiles, a click on
// one leads to SetGame, and ImageFinished records the solve. The index SetGame puts in activeImage
// is what ImageFinished and the end of Fade use to find the tile. Panel changes go through the
// Fade coroutine, which swaps them behind a cover.
std::string GameController::SolvedKey(int index) { return "Image" + std::to_string(index); }

bool GameController::IsSolved(int index) { return platform::PreferenceStore::Instance().GetInt(SolvedKey(index)) == 1; }

// Gives null for a missing container or an index out of range, so callers test the result. The
// index is the child's position in the container.
GridButton* GameController::Tile(int index) const {
  if (!gridContainer || index < 0 || index >= gridContainer->childCount()) return nullptr;
  return gridContainer->GetChild(index)->GetComponent<GridButton>();
}

// [SECTION] start and every frame ------------------------------------------------------------

void GameController::Start() {
  platform::Ads::Instance().ShowBanner(platform::BannerPosition::Bottom, platform::BannerType::SmartBanner);
  if (fadeImage) fadeImage->gameObject().SetActive(true);
  // Fade hides the panels in this list, so it is filled before the first fade starts.
  canvases = {MENU, GAME, SETTINGS};
  StartCoroutine(Fade(MENU, false));
  SetUpTiles();
}

void GameController::Update() {
  // This clears the whole store, not just the solved flags, on each frame while deletePrefs is
  // set.
  if (deletePrefs) platform::PreferenceStore::Instance().DeleteAll();
}

// The position in the button list serves as picture index, key index and displayed number less
// one. Tile looks up by child position instead, so the two agree only while the container's
// children and their buttons come in the same order, one button each. Each run adds click
// listeners, so a second run would add them again.
void GameController::SetUpTiles() {
  if (!gridContainer) return;
  const auto buttons = gridContainer->gameObject().GetComponentsInChildren<engine::Button>();
  const Ref<GameController> self = this;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::Button* button = buttons[i];
    // Buttons beyond the last picture are hidden and get no listener.
    if (i >= sprites.size()) {
      button->gameObject().SetActive(false);
      continue;
    }
    const int index = static_cast<int>(i);
    button->onClick.AddListener([self, index] {
      if (self) self->SetGame(index);
    });
    auto* tile = button->GetComponent<GridButton>();
    if (!tile) continue;
    if (tile->indexText) tile->indexText->text = std::to_string(index + 1);
    if (tile->image) tile->image->sprite = sprites[i];
    // A solved tile shows its picture without a number; an unsolved one shows its number with the
    // picture hidden.
    if (IsSolved(index)) {
      if (tile->indexText) tile->indexText->text.clear();
    } else if (tile->image) {
      tile->image->gameObject().SetActive(false);
    }
  }
}

// [SECTION] moving between the panels --------------------------------------------------------

void GameController::SetGame(int spriteIndex) {
  activeImage = spriteIndex;
  if (GridButton* tile = Tile(spriteIndex)) tile->Roll();
  if (backButton) backButton->SetActive(true);
  if (nextButton) nextButton->SetActive(false);
  StartCoroutine(Fade(GAME, false));
  if (rotationCenter && spriteIndex >= 0 && spriteIndex < static_cast<int>(sprites.size())) {
    if (rotationCenter->imageSR) rotationCenter->imageSR->sprite = sprites[static_cast<std::size_t>(spriteIndex)];
    // A picture with no sizes of its own leaves those in rotationCenter as they were. Sprite and
    // sizes are both set before SplitImage is called.
    if (spriteIndex < static_cast<int>(gridSizes.size()) && !gridSizes[static_cast<std::size_t>(spriteIndex)].empty())
      rotationCenter->gridSizes = gridSizes[static_cast<std::size_t>(spriteIndex)];
    rotationCenter->SplitImage();
  }
  if (openImageSound) openImageSound->Play();
}

void GameController::SetGrid() { SetGrid(false); }

// The flag travels with the coroutine, so the celebration in Fade comes after the menu is
// uncovered.
void GameController::SetGrid(bool finishedImage) { StartCoroutine(Fade(MENU, finishedImage)); }

void GameController::SetSettings() { StartCoroutine(Fade(SETTINGS, false)); }

void GameController::ImageFinished() {
  if (backButton) backButton->SetActive(false);
  if (nextButton) nextButton->SetActive(true);
  auto& store = platform::PreferenceStore::Instance();
  // The value must be 1, as IsSolved compares with exactly that.
  store.SetInt(SolvedKey(activeImage), 1);
  // Written through at once: a solve is not lost if the app is closed without quitting.
  store.Save();
  if (GridButton* tile = Tile(activeImage)) {
    if (tile->image) tile->image->color = engine::Color::white();
    if (tile->indexText) tile->indexText->text.clear();
  }
  if (imageFinishedGame) imageFinishedGame->Play();
}

void GameController::ClearSolvedFlags() {
  auto& store = platform::PreferenceStore::Instance();
  const int tiles = gridContainer ? gridContainer->childCount() : 0;
  // The larger count covers pictures without a tile as well: with 10 tiles and 12 sprites, keys 0
  // to 11 are deleted, and Tile returns null for the last two.
  const int count = std::max(tiles, static_cast<int>(sprites.size()));
  for (int i = 0; i < count; ++i) {
    store.DeleteKey(SolvedKey(i));
    GridButton* tile = Tile(i);
    if (!tile) continue;
    if (tile->indexText) tile->indexText->text = std::to_string(i + 1);
    if (tile->image) tile->image->gameObject().SetActive(false);
  }
  store.Save();
}

// [SECTION] the fade -------------------------------------------------------------------------

engine::Routine GameController::Fade(Ref<CanvasGroup> destination, bool finished) {
  // The cover takes every touch while it moves, so no second change can start mid-fade.
  // Its alpha is not clamped: it may pass 1 or 0 by one step, and the next fade starts there.
  if (fadeImage) fadeImage->raycastTarget = true;
  // With fadeSpeed 3 and frames of 0.25 s, alpha goes 0, 0.75, 1.5 and the loop ends. The cover is
  // tested again after each wait, as it may be gone by then; without one the loop is skipped.
  while (fadeImage && fadeImage->color.a < 1) {
    fadeImage->color.a += engine::Time::deltaTime * fadeSpeed;
    co_await engine::Seconds{engine::Time::deltaTime};
  }
  // The swap waits until the cover is opaque. Hiding comes first because the destination is
  // normally in the list too and would otherwise be hidden again.
  MyUtils::HideAllCGs(canvases);
  if (destination) MyUtils::EnableCG(*destination);
  co_await engine::Seconds{0.25f};
  while (fadeImage && fadeImage->color.a > 0) {
    fadeImage->color.a -= engine::Time::deltaTime * fadeSpeed;
    co_await engine::Seconds{engine::Time::deltaTime};
  }
  if (fadeImage) fadeImage->raycastTarget = false;
  // Only a return from a finished picture gets here. A missing tile skips the particles and
  // Appear, but the sound and the interstitial still follow.
  if (destination != GAME && finished) {
    if (GridButton* tile = Tile(activeImage)) {
      if (uiParticlesParent)
        if (auto* effect = uiParticlesParent->GetComponent<UIParticles>()) effect->PlayParticles(tile->transform());
      tile->Appear();
    }
    if (imageFinishedMenu) imageFinishedMenu->Play();
    platform::Ads::Instance().ShowInterstitial();
  }
  co_await engine::NextFrame{};
}

}  // namespace app
