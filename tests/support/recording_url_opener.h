// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A URL launcher for tests: records each address that app services would have opened instead
// of starting a browser. Hand Launcher() to DesktopAppServices::SetUrlLauncher.
#pragma once

#include <string>
#include <vector>

#include "platform/app_services.h"

namespace cbtest {

struct RecordingUrlOpener {
  std::vector<std::string> urls;
  bool result = true;  // what the launch reports back

  platform::DesktopAppServices::UrlLauncher Launcher() {
    return [this](const std::string& url) {
      urls.push_back(url);
      return result;
    };
  }
};

}  // namespace cbtest
