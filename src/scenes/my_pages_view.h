// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The look of a page being made of the user's picture: a band low on the screen, over every
// scene, that says which picture is being made into a page and how far it has gone, shown
// only once the work takes long enough to notice. Made once a run.
#pragma once

namespace scenes {

void MakeImportProgress();

}  // namespace scenes
