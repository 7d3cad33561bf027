// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Screen: the size of the drawable area in pixels, as the backend reports it (the input
// system keeps it up to date from resize events). Its orientation follows from its shape:
// taller than wide is portrait, wider than tall is landscape, square is unknown.
#pragma once

namespace engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct Screen {
  static inline int width = 1280;
  static inline int height = 800;
  // Drawable pixels per inch, for sizes a finger must hit; the backend reports it where the
  // display tells (a tablet's 160 otherwise).
  static inline float dpi = 160.0f;

  static ScreenOrientation orientation() {
    if (height > width) return ScreenOrientation::Portrait;
    if (width > height) return ScreenOrientation::LandscapeLeft;
    return ScreenOrientation::Unknown;
  }
  static void SetResolution(int w, int h) {
    width = w;
    height = h;
  }
};

}  // namespace engine
