// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_placement.h"

#include <algorithm>

#include "platform/preference_store.h"

namespace platform {
namespace {

// Works out where the window opens, as integer arithmetic on desktop rectangles, and moves the
// remembered placement to and from the preference store. A caller loads the placement and offers
// it to RestoredWindowRect with the usable areas; when that returns false, FirstWindowRect or
// AskedWindowRect gives a centred rectangle instead.
constexpr int kFirstWidth = 1280, kFirstHeight = 800;
// Room left around a first window for its title bar and frame, which the desktop adds.
constexpr int kFrameMargin = 48;
constexpr int kMinSide = 320;

// Too large a window starts at the area's top-left corner and runs over on the right and below:
// 1200 wide on 1000 gives an offset of -100, raised to 0.
ScreenRect Centred(const ScreenRect& usable, int width, int height) {
  return {usable.x + std::max(0, (usable.width - width) / 2), usable.y + std::max(0, (usable.height - height) / 2),
          width, height};
}

}  // namespace

// A usable area of 1024x600 at the origin gives 976x552 at (24, 24). The lower bound is itself cut
// to the area, so an area 300 wide gives 300, not 320, and clamp's bounds stay in order.
ScreenRect FirstWindowRect(const ScreenRect& usable) {
  const int width = std::clamp(usable.width - kFrameMargin, std::min(kMinSide, usable.width), kFirstWidth);
  const int height = std::clamp(usable.height - kFrameMargin, std::min(kMinSide, usable.height), kFirstHeight);
  return Centred(usable, width, height);
}

ScreenRect AskedWindowRect(const ScreenRect& usable, int width, int height) { return Centred(usable, width, height); }

bool RestoredWindowRect(const WindowPlacement& remembered, std::span<const ScreenRect> usable, ScreenRect& out) {
  if (!remembered.known || remembered.rect.width <= 0 || remembered.rect.height <= 0) return false;
  const ScreenRect& r = remembered.rect;
  for (const ScreenRect& area : usable) {
    // The top edge, where the title bar is, must be on this area for the window to be reached.
    const int top = r.y, left = std::max(r.x, area.x), right = std::min(r.x + r.width, area.x + area.width);
    // At least 64 columns must overlap too. The first area that passes wins, even if a later one
    // holds more of the window.
    if (top < area.y || top >= area.y + area.height || right - left < 64) continue;
    out.width = std::min(r.width, area.width);
    out.height = std::min(r.height, area.height);
    // The size is cut first so that the upper bound cannot fall below area.x. With x 1800 and
    // width 800 on an area from 0 to 1920, x becomes 1120.
    out.x = std::clamp(r.x, area.x, area.x + area.width - out.width);
    out.y = std::clamp(r.y, area.y, area.y + area.height - out.height);
    return true;
  }
  return false;
}

WindowPlacement LoadWindowPlacement(PreferenceStore& store) {
  WindowPlacement p;
  p.known = store.HasKey("Window/width") && store.HasKey("Window/height");
  if (!p.known) return p;
  p.rect = {store.GetInt("Window/x"), store.GetInt("Window/y"), store.GetInt("Window/width"),
            store.GetInt("Window/height")};
  p.maximised = store.GetInt("Window/maximised") == 1;
  return p;
}

// The known flag is not stored: the width and height keys being present is what makes a later load
// report it.
void SaveWindowPlacement(PreferenceStore& store, const WindowPlacement& p) {
  store.SetInt("Window/x", p.rect.x);
  store.SetInt("Window/y", p.rect.y);
  store.SetInt("Window/width", p.rect.width);
  store.SetInt("Window/height", p.rect.height);
  store.SetInt("Window/maximised", p.maximised ? 1 : 0);
}

}  // namespace platform
