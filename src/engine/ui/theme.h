// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The theme: the named measures screens are laid out with (key sizes, gaps, margins, corners,
// text sizes), in canvas units, for each class of screen: phone, tablet or desktop, portrait or
// landscape. A screen reads its measures here rather than writing numbers of its own, so one
// change of a measure moves every screen that uses it.
#pragma once

#include "engine/ui/theme_screens.h"

namespace engine::layout {

enum class ScreenClass { Phone, Tablet, Desktop };

// The class of a window: by its short side in density-independent points (160 to the inch),
// under 600 a phone, under 1000 a tablet, else a desktop; and whether it is taller than wide.
struct ScreenShape {
  ScreenClass kind = ScreenClass::Tablet;
  bool tall = false;

  static ScreenShape Of(int width, int height, float dpi);
  // The shape of the window as the engine's Screen has it now.
  static ScreenShape Current();
  bool operator==(const ScreenShape&) const = default;
};

struct Theme {
  // Keys and the room about them.
  float key = 110;         // a round key of a bar or a panel
  float headerKey = 90;    // a key of a screen's header (home, pager steps)
  float placeKey = 150;    // a key that opens another screen
  float cornerPlaceKey = 130;  // the same, standing in a corner of the screen
  float mainKey = 220;     // the one big key of a screen
  float gap = 20;          // between keys, and from a panel's edge to its keys
  float margin = 20;       // from the window's edges
  float sectionGap = 30;   // between the parts of a screen
  float corner = 36;       // of panels and cards
  float keyCorner = 18;    // of rectangular keys
  float headerHeight = 110;
  // Cards over a screen (dialogs, settings).
  float cardWidth = 760;
  float cardHeight = 500;
  float cardPad = 30;
  float rowHeight = 40;    // a line of a list (a choice with its box)
  float checkBox = 36;     // the box of a choice, and the mark in it
  float checkMark = 20;
  float checkCorner = 10;
  float checkCaptionInset = 50;
  // The home screen: its places, the title over them and the settings panel along the bottom.
  float placeGap = 100;        // between the keys of the places
  float placeLift = 10;        // the places beside the main key stand this much higher
  float captionRoom = 52;      // under a key, for its caption
  float cornerInset = 45;      // a key in a corner, from the two edges
  float titleMinHeight = 160;
  float titleMaxHeight = 420;
  float settingsHeight = 170;  // a band of the settings panel
  float panelInset = 35;       // from a panel's edge to its first key
  float groupGap = 45;         // between groups of keys in a panel
  float appTile = 124;         // a tile of another app
  float appGap = 16;
  float moreAppsWidth = 170;
  // The splash: its title art and the greeting under it.
  float splashTitleWidth = 900;
  float splashTitleHeight = 450;
  float splashTitleLift = 40;
  float greetingLift = 90;   // the greeting's bottom, from the window's bottom
  // A card with a message and its key.
  float messageHeight = 360;
  float messagePad = 48;
  float messageKeyWidth = 260;
  float messageKeyHeight = 72;
  // The language card: a list of choices, in two columns where the window is wide enough.
  float choiceWidth = 420;
  float choiceHeight = 72;
  float choiceGap = 14;
  float listInset = 60;       // from the card's sides to its list
  float listBottom = 64;      // under the card's list
  float closeKey = 72;
  float closeInset = 14;      // a card's close key, from its corner
  // Cards that come and go over any screen: the feedback card, the band of a page being made.
  float toastWidth = 460;
  float toastHeight = 290;
  float toastPicture = 140;
  float bandWidth = 720;
  float bandHeight = 110;
  float progressHeight = 18;
  // A screen with a title bar over a scene: the bar, its keys, and a strip of choices along
  // the bottom with a hint over it.
  float titleBarHeight = 104;
  float barKey = 84;
  float barKeyGap = 16;
  float barEndInset = 22;     // from the bar's end to its last key
  float choiceCell = 92;      // a cell of the strip of choices
  float stripInset = 16;
  float stripHeight = 108;
  float stripLift = 24;
  float hintWidth = 720;
  float hintHeight = 70;
  float hintGap = 18;
  // The album: its header (the home key, the pager's step keys and counter, a key at the right
  // end), the themes row under it, then the pages: their margins, their tiles and the gap
  // between them. A key at the right end that does not fit beside the pager stands in a line
  // of its own under the themes.
  float albumHomeInset = 35;    // the home key, from the header's left end
  float albumEndInset = 30;     // a key at the header's right end, from that end
  float pagerGap = 15;          // between the pager's step keys and its counter
  float counterWidth = 180;
  float counterHeight = 80;
  float headerKeyGap = 20;      // the least room between keys of the header
  float themesGap = 6;          // between the header and the themes row
  float themesHeight = 64;
  float chipHeight = 60;
  float chipPad = 24;           // on each side of a chip's name
  float chipGap = 12;
  int chipText = 26;
  float pagesGap = 20;          // between the themes row (or the line under it) and the pages
  float endKeyWidth = 250;      // a worded key at the header's right end ("Another one")
  float endKeyHeight = 84;
  float addPageKey = 92;
  float albumBottom = 24;
  float albumSide = 24;
  float tileWidth = 300;        // a tile on a tall screen, and on a wide one
  float tileHeight = 400;
  float shortTileWidth = 220;
  float shortTileHeight = 240;
  float cellGap = 36;
  // A card of switches: its heading, a row a switch, and the Done key under them.
  float headingHeight = 60;
  float headingGap = 20;
  float switchHeight = 130;
  float switchGap = 10;
  float doneWidth = 300;
  float doneHeight = 80;
  float doneGap = 4;
  float doneBottom = 36;
  // The colouring screen's question cards: the card, its message along the top, and its row of
  // choices along the bottom, each a picture over its words.
  float questionWidth = 620;
  float questionHeight = 420;
  float questionTop = 36;        // over the message
  float questionLine = 100;      // the message's height
  float questionChoices = 210;   // the choices' height
  float questionBottom = 44;     // under the choices
  float questionChoiceGap = 22.4f;
  float questionPicture = 132;
  float questionPictureTop = 14;
  float questionCaption = 44;
  float questionCaptionInset = 8;
  // The print card: its heading, two choices side by side (a picture over its words), the
  // paper under them and the close key in its corner.
  float printWidth = 760;
  float printHeight = 560;
  float printCorner = 40;
  float printHeading = 64;
  float printHeadingGap = 22;
  float printOptionWidth = 300;
  float printOptionHeight = 340;
  float printOptionGap = 50;
  float printOptionCorner = 28;
  float printPicture = 240;
  float printPictureTop = 18;
  float printCaption = 64;
  float printCaptionInset = 12;
  float printCaptionBottom = 14;
  float printPaperGap = 18;
  float printPaper = 44;
  float printClose = 68;
  float printCloseInset = 14;
  int printPaperText = 26;
  // The colour picker's card: the square, the hue slider under it, the preview and the tick.
  float pickerWidth = 560;
  float pickerHeight = 660;
  float pickerCorner = 40;
  float pickerSquare = 400;
  float pickerTop = 40;
  float pickerGap = 30;
  float pickerKey = 96;
  float pickerKeyGap = 84;
  float pickerBottom = 32;
  // The colouring screen's panels (line widths, zoom): their keys, the room between them and at
  // the row's ends, their corners and the zoom slider's height.
  float panelKey = 80;
  float panelGap = 16;
  float panelCorner = 30;
  float sliderHeight = 44;
  // The controls scene: its title band (a heading over a status line), and two cards under it,
  // one a stack of controls, each under its heading, the other a scrolling grid of tiles.
  float demoBandHeight = 110;
  float demoHeadingTop = 8;       // the band's heading, from the band's top...
  float demoHeadingBottom = 40;   // ...and from its bottom
  float demoStatusTop = 70;       // the status line, likewise
  float demoStatusBottom = 8;
  float demoCardGap = 30;         // the cards, from the band, the window's edges and each other
  float demoCardCorner = 24;
  float demoStackHeight = 584;
  float demoStackInset = 24;      // from the card's sides to its stack, and to the tiles' heading
  float demoHeadingHeight = 30;
  float demoHeadingGap = 8;       // from a heading to its control
  float demoSectionGap = 18;      // from a control to the next heading
  float demoButtonHeight = 60;
  float demoButtonGap = 12;       // between the buttons, and at the row's ends half of it
  float demoToggleGap = 6;
  float demoSliderHeight = 36;
  float demoColourHeight = 150;
  float demoSwatch = 136;
  float demoTilesTop = 60;        // the tiles' scroll view, under the card's top...
  float demoTilesInset = 12;      // ...and from its other edges
  float demoTilesHeadingTop = 18;
  float demoTile = 84;            // a tile of the grid, the gap between tiles and about them
  float demoTileGap = 12;
  float demoTilePad = 8;
  int demoHeadingText = 26;
  // Text sizes.
  int textSmall = 22;
  int textBody = 24;
  int textLabel = 28;
  int textCaption = 30;
  int textHeading = 40;
  int textLarge = 44;

  // The measures of screens with parts of their own.
  PuzzleMeasures puzzle;
  StudioMeasures studio;
  GalleryMeasures gallery;
  AlbumTileMeasures tile;

  // The measures for a class of screen.
  static const Theme& For(ScreenShape shape);
  static const Theme& Current() { return For(ScreenShape::Current()); }
};

}  // namespace engine::layout
