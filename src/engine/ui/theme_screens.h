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
  // Kept clear about the picture: at the sides and above and below (on a wide screen the
  // sides clear the next key's column, which a nearly square window brings to the picture).
  glm::vec2 pictureInsetTall{30, 190}, pictureInsetWide{205, 130};
  glm::vec2 settingsCard{620, 520};
  float settingsCorner = 40, headingHeight = 70, closeKey = 80;
  float soundRowTop = 140, soundRowHeight = 130, soundKey = 120, soundKeyInset = 70, soundRing = 4, captionHeight = 80;
  float againHeight = 100, againInset = 60;
  glm::vec2 questionCard{640, 360};
  float questionPad = 44, questionHeight = 60, questionGap = 8, detailHeight = 50, answersHeight = 96,
        answersInset = 35;
  int textTitle = 50, textHint = 36, textSettingsHeading = 46, textSoundCaption = 38;
};

// The studio's: the title in the bar its screens share (with the splash room and the gallery),
// the drawing and the tool panel beside it (wide) or under it (tall), the keys' grid and the
// colour wheel's place.
struct StudioMeasures {
  float titleLeft = 124, titleWidth = 520;
  float margin = 24, drawingTop = 16, drawingInset = 10, cardRim = 4, cardCorner = 32;
  float panelWidth = 520;  // beside the drawing
  float key = 84, toolRing = 14, preview = 96, softnessDotInset = 14;
  float cellWide = 100, cellGapWide = 16, keysBottom = 28, wheelTop = 22, wheelGap = 22;
  float cellTall = 92, cellGapTall = 12, keysClearTall = 20, wheelClearTall = 16;
};

// The gallery of pictures': the page counter in the title bar, the pager's strip of keys and
// icons under the pages, a picture's card (its frame, caption, note and key), and the card
// shown while there are no pictures.
struct GalleryMeasures {
  glm::vec2 counter{170, 72};
  float counterInset = 32, counterCorner = 36;
  int textCounter = 34;
  float stripHeight = 100, stripBottom = 10, stepKey = 84, stepKeyInset = 28, iconsInset = 130, iconsHeight = 40;
  float icon = 18, selectedIcon = 28, iconPitch = 44, iconsEnd = 10;
  float cardMargin = 24, cardCorner = 36, cardRim = 4, leastFrame = 40, frameTop = 36, frameBeside = 60;
  float frameCorner = 16, frameInset = 6, leastCardWidth = 560, cardBeside = 100;
  float belowFrame = 190, belowFrameLeast = 176;  // the caption, note and key under the frame
  float captionHeight = 44, captionInset = 20, noteHeight = 32, noteGap = 2, keyBottom = 20;
  glm::vec2 openKey{300, 64};
  float openIcon = 48, openIconInset = 14, openCaptionLeft = 60, openCaptionRight = 10;
  int textCaption = 30, textNote = 24, textKey = 26;
  glm::vec2 emptyCard{700, 600};
  float emptyCorner = 40, emptyArtTop = 30, emptyArt = 260, emptyHeadingGap = 10, emptyHeadingHeight = 56;
  float emptyHeadingInset = 20;
  float emptyBodyGap = 10, emptyBodyHeight = 100, emptyBodyInset = 40, emptyKeyBottom = 34;
  glm::vec2 startKey{340, 76};
  int textEmptyHeading = 44, textEmptyBody = 28, textStartKey = 32, textWait = 44;
};

// A tile of the album: its card, the picture on it with room under it for the title, the
// badge of pages for older children and the key that deletes a page of the user's own. The
// tile is drawn at the tall cell's size and stretches to the cell it is given.
struct AlbumTileMeasures {
  float corner = 28, pictureInset = 12, titleRoom = 52, titleLift = 4, titleHeight = 48, titleInset = 8;
  int titleText = 19, agesText = 20;
  float startScale = 0.3f;  // a tile grows from this to its full size when placed
  glm::vec2 badge{92, 40};
  float badgeInset = 6, star = 30, starInset = 6, agesInset = 34;
  float deleteKey = 56, deleteOut = 10, deleteIconInset = 14;
  glm::vec2 group{1200, 660};  // a page of tiles before the pager sizes it
};

}  // namespace engine::layout
