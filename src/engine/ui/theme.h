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

  // The measures for a class of screen.
  static const Theme& For(ScreenShape shape);
  static const Theme& Current() { return For(ScreenShape::Current()); }
};

}  // namespace engine::layout
