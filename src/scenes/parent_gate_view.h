// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parent gate's look: a shade over every screen with a card asking a sum in words, the
// typed answer and a keypad. Made once a run, over every scene's canvases (under the notices).
#pragma once

namespace scenes {

void MakeParentGate();

}  // namespace scenes
