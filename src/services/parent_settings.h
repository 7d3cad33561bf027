// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ParentSettings: the choices a parent makes for how colouring behaves, kept in the
// preference store (StoredKeys::CloseGaps and StayInside). A missing key reads as the default.
#pragma once

namespace app {

struct ParentSettings {
  static bool CloseGaps();
  static void SetCloseGaps(bool on);
  static bool StayInside();
  static void SetStayInside(bool on);
};

}  // namespace app
