// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the app's window opens. The first time, at a size that fits the usable area of the
// screen it opens on (the screen less the desktop's panels), centred there; after that as it
// was left: its size, its place and whether it was maximised, kept in the preference store. A
// remembered place that is no longer on any screen (a monitor unplugged) is not used, and a
// remembered size larger than the screen shrinks to fit it. Plain arithmetic, so it is tested
// without a display; the window backend applies it.
#pragma once

#include <span>

namespace platform {

class PreferenceStore;

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;  // desktop pixels, origin top-left
};

struct WindowPlacement {
  bool known = false;  // false: nothing remembered yet
  ScreenRect rect;     // the window's inside, as it was last not maximised
  bool maximised = false;
};

// The window's first size when none is asked for: 1280x800, or less to fit within the usable
// area with a margin for the window's frame, centred on that area.
ScreenRect FirstWindowRect(const ScreenRect& usable);
// A size asked for (--size), centred on the usable area; never placed above or left of it.
ScreenRect AskedWindowRect(const ScreenRect& usable, int width, int height);
// The remembered placement, when its top edge is on one of the usable areas, brought inside
// that area; false when it is on none of them.
bool RestoredWindowRect(const WindowPlacement& remembered, std::span<const ScreenRect> usable, ScreenRect& out);

// The stored keys: Window/x, Window/y, Window/width, Window/height, Window/maximised.
WindowPlacement LoadWindowPlacement(PreferenceStore& store);
void SaveWindowPlacement(PreferenceStore& store, const WindowPlacement& placement);

}  // namespace platform
