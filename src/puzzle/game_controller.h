// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// GameController: runs the picture-puzzle screen. Three panels (the grid of numbered
// tiles, the game, the settings) are switched under a full-screen cover that fades in and
// out; a tile starts a game on its picture, a solve is stored in the preference store
// ("Image" + index = 1) and shown on the tile, and returning to the grid after a solve
// celebrates the tile with particles, a sound and an interstitial advertisement.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace app {

class GridButton;
class RotationCenter;

class GameController : public engine::Component {
 public:
  // While true, every frame erases the whole preference store (a switch for trying the
  // screen afresh; the app keeps it off).
  bool deletePrefs = false;
  engine::Ref<engine::CanvasGroup> MENU, GAME, SETTINGS;
  std::array<engine::Ref<engine::CanvasGroup>, 3> canvases;  // built at start
  engine::Ref<engine::Image> fadeImage;
  float fadeSpeed = 2;  // alpha per second
  engine::Ref<engine::GameObject> backButton, nextButton;
  engine::Ref<engine::Transform> gridContainer;  // child i is the tile of picture i
  static inline int activeImage = 0;
  std::vector<engine::SpritePtr> sprites;
  engine::Ref<RotationCenter> rotationCenter;
  engine::Ref<engine::RectTransform> uiParticlesParent;
  engine::Ref<engine::AudioSource> openImageSound, imageFinishedGame, imageFinishedMenu;
  // Pieces per side to choose from for each picture, so that pictures further along the
  // grid are cut finer; a picture without an entry keeps the puzzle's own choice.
  std::vector<std::vector<int>> gridSizes;

  void Start() override;
  void Update() override;

  void SetGame(int spriteIndex);
  void SetGrid();
  void SetGrid(bool finishedImage);
  void SetSettings();
  void ImageFinished();
  // Clears every picture's solved flag (and nothing else) and shows the numbers again.
  void ClearSolvedFlags();

  // The store key of a picture's solved flag, and whether it holds 1.
  static std::string SolvedKey(int index);
  static bool IsSolved(int index);
  // The tile of picture index, or null.
  GridButton* Tile(int index) const;

 private:
  engine::Routine Fade(engine::Ref<engine::CanvasGroup> destination, bool finished);
  void SetUpTiles();
};

}  // namespace app
