// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A recording share sheet for tests: keeps each request instead of opening anything and
// answers its callback at once with the result and app the test chose.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/share_sheet.h"

namespace cbtest {

class RecordingShareSheet : public platform::ShareSheet {
 public:
  std::vector<platform::ShareRequest>* requests;
  platform::ShareResult result = platform::ShareResult::Shared;
  std::string selectedApp = "Messages";

  explicit RecordingShareSheet(std::vector<platform::ShareRequest>* out) : requests(out) {}
  void Share(platform::ShareRequest request) override {
    requests->push_back(request);
    if (request.onResult) request.onResult(result, selectedApp);
  }

  // Installs a recorder as the shared instance for the life of the guard.
  struct Installed {
    std::vector<platform::ShareRequest> requests;
    RecordingShareSheet* sheet;
    Installed() {
      auto r = std::make_unique<RecordingShareSheet>(&requests);
      sheet = r.get();
      platform::ShareSheet::SetInstance(std::move(r));
    }
    ~Installed() { platform::ShareSheet::SetInstance(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
  };
};

}  // namespace cbtest
