// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Debug: the components' log (information, warning and error lines), written through the
// platform log so tests can read the exact lines back with platform::log::Capture.
#pragma once

#include <string_view>

namespace engine {

struct Debug {
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};

}  // namespace engine
