// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The feedback's look: a card in the middle of the screen with a picture and the words, over
// every scene (under the parent gate), letting touches through. Made once a run.
#pragma once

namespace scenes {

void MakeFeedbackToast();

}  // namespace scenes
