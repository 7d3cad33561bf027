// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The app's version text, shown by --version and in the settings panel.
namespace app {
const char* Version() { return "0.1.0"; }
}  // namespace app
