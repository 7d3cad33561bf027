// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/share_sheet.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "platform/app_services.h"
#include "platform/log.h"

namespace platform {
namespace {

// Routes every share request through one process-wide sheet kept in a function-local static, which
// SetInstance replaces and Instance fills when it is empty. Both kinds of sheet report through
// Answer, so the callback runs inside Share, before it returns, and with an empty app name. The
// desktop sheet checks the first file, then passes its path to the launcher; the offscreen one
// records the request.
std::unique_ptr<ShareSheet>& Slot() {
  static std::unique_ptr<ShareSheet> sheet;
  return sheet;
}

void Answer(const ShareRequest& request, ShareResult result) {
  if (request.onResult) request.onResult(result, "");
}

}  // namespace

const char* ShareResultName(ShareResult result) {
  switch (result) {
    case ShareResult::Shared:
      return "Shared";
    case ShareResult::NotShared:
      return "NotShared";
    case ShareResult::Unknown:
      break;
  }
  return "Unknown";
}

// After SetInstance(nullptr) the next call builds a new offscreen sheet. The returned reference
// lasts only until the next SetInstance, which destroys the sheet it replaces.
ShareSheet& ShareSheet::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<OffscreenShareSheet>();
  return *slot;
}

void ShareSheet::SetInstance(std::unique_ptr<ShareSheet> sheet) { Slot() = std::move(sheet); }

// xdg-open takes a URL or a path: the path is made absolute so that it can never read as an
// option or a URL, and only an existing regular file is handed over.
DesktopShareSheet::DesktopShareSheet() : launcher_(&DesktopAppServices::LaunchWithXdgOpen) {}

void DesktopShareSheet::Share(ShareRequest request) {
  if (request.files.empty()) {
    log::Warning("Share: nothing to share, the request has no file");
    Answer(request, ShareResult::NotShared);
    return;
  }
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(request.files.front(), ec).lexically_normal();
  // The error from absolute is tested first, because is_regular_file writes its own outcome into
  // the same ec.
  if (ec || !std::filesystem::is_regular_file(path, ec)) {
    log::Warning(fmt::format("Share: there is no file at '{}'", request.files.front()));
    Answer(request, ShareResult::NotShared);
    return;
  }
  if (request.files.size() > 1) log::Warning("Share: the desktop opener takes one file; only the first is opened");
  if (!toldTextDropped_ && (!request.subject.empty() || !request.text.empty())) {
    log::Warning("Share: the desktop opener takes only the file; the subject and the text are not passed on");
    toldTextDropped_ = true;
  }
  // An empty launcher counts as not started, so the request is answered NotShared.
  const bool started = launcher_ && launcher_(path.string());
  Answer(request, started ? ShareResult::Unknown : ShareResult::NotShared);
}

void OffscreenShareSheet::Share(ShareRequest request) {
  std::string files;
  for (const std::string& f : request.files) files += (files.empty() ? "'" : ", '") + f + "'";
  log::Info(fmt::format("Share (offscreen, nothing opened): files {}, subject '{}', text '{}'",
                        files.empty() ? "none" : files, request.subject, request.text));
  // Stored as a copy, before the answer: the callback is still needed below, and it can already
  // find its request in requests().
  requests_.push_back(request);
  Answer(request, ShareResult::NotShared);
}

}  // namespace platform
