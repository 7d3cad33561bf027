// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The theme's measures of the screens that have parts of their own (the picture puzzle, the
// studio, the gallery of pictures), in canvas units, kept beside the shared ones so each screen's
// description reads every number it lays out with from the theme.
#pragma once

#include <glm/vec2.hpp>

namespace engine::layout {

// The picture puzzle's own measures: its header, the tiles (drawn for a design side and
// scaled with it), the picture's room between the game's keys, the settings and question cards.
struct PuzzleMeasures {
  float headerKey = 96, headerInset = 32, titleWidth = 460, titleHeight = 90;
  float gridSide = 40, gridBottom = 50, gridGap = 24, leastTile = 40;
  float tileDesign = 190, tileCorner = 30, tilePictureInset = 10, numberShare = 0.44f, numberBottom = 26;
  float levelBottom = 16, star = 26, starPitch = 28;
  glm::vec2 levelSize{150, 30};
  float gameKey = 100, gameKeyInset = 30, nextKeyInset = 35, hintHeight = 100, hintInset = 160;
  // Kept clear about the picture: at the sides and above and below.
  glm::vec2 pictureInsetTall{30, 190}, pictureInsetWide{180, 130};
  glm::vec2 settingsCard{620, 520};
  float settingsCorner = 40, headingHeight = 70, closeKey = 80;
  float soundRowTop = 140, soundRowHeight = 130, soundKey = 120, soundKeyInset = 70, soundRing = 4, captionHeight = 80;
  float againHeight = 100, againInset = 60;
  glm::vec2 questionCard{640, 360};
  float questionPad = 44, questionHeight = 60, questionGap = 8, detailHeight = 50, answersHeight = 96,
        answersInset = 35;
  int textTitle = 50, textHint = 36, textSettingsHeading = 46, textSoundCaption = 38;
};

}  // namespace engine::layout
