// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Share sheet: hands a file, a subject and a message to another app and reports the result
// with the name of the app that took it. DesktopShareSheet gives the file to the desktop's
// default opener (xdg-open, started without a shell, the path as its one argument); that
// opener takes no subject or text and never says what the user did, so the result is Unknown.
// OffscreenShareSheet opens nothing: it keeps and logs each request. It is also the instance
// until the app installs another, so a run without a window never starts a program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class ShareResult { Unknown, Shared, NotShared };

// "Unknown", "Shared" or "NotShared".
const char* ShareResultName(ShareResult result);

using ShareCallback = std::function<void(ShareResult result, const std::string& selectedApp)>;

struct ShareRequest {
  std::vector<std::string> files;
  std::string subject;
  std::string text;
  ShareCallback onResult;  // may be empty
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  // Shares the request; its callback, if any, hears the result once.
  virtual void Share(ShareRequest request) = 0;

  // The shared instance: an offscreen one unless the app installed another.
  static ShareSheet& Instance();
  static void SetInstance(std::unique_ptr<ShareSheet> sheet);
};

class DesktopShareSheet final : public ShareSheet {
 public:
  // Receives the absolute path of an existing file and starts something that opens it; true
  // when it was started.
  using Launcher = std::function<bool(const std::string& path)>;

  DesktopShareSheet();

  // Opens the first file. A request with no file, or whose file is not a regular file, is
  // refused with a warning and reported NotShared. Subject and text cannot be passed on; the
  // first request that has them says so once.
  void Share(ShareRequest request) override;

  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

 private:
  Launcher launcher_;
  bool toldTextDropped_ = false;
};

class OffscreenShareSheet final : public ShareSheet {
 public:
  // Keeps the request, logs it and reports NotShared with no app: nothing was shown.
  void Share(ShareRequest request) override;

  // Every request so far, oldest first (their callbacks already answered).
  const std::vector<ShareRequest>& requests() const { return requests_; }

 private:
  std::vector<ShareRequest> requests_;
};

}  // namespace platform
