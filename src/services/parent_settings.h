// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ParentSettings: the choices a parent makes for how colouring behaves, kept in the
// preference store. A missing key reads as the default.
//   "Parent/CloseGaps"  1/0, default 1: a fill does not run through small gaps in the lines.
//   "Parent/StayInside" 1/0, default 0: a brush stroke paints only the region it began in.
#pragma once

namespace app {

struct ParentSettings {
  static constexpr const char* kCloseGaps = "Parent/CloseGaps";
  static constexpr const char* kStayInside = "Parent/StayInside";

  static bool CloseGaps();
  static void SetCloseGaps(bool on);
  static bool StayInside();
  static void SetStayInside(bool on);
};

}  // namespace app
