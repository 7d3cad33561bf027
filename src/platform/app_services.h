// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Application services: the data folder, product name and package identifier, local time,
// opening a web address and asking to quit. DesktopAppServices is the real one; tests give it
// a fixed time and a recording URL launcher. OpenURL opens http and https addresses only, as
// one argument to the desktop's opener, never through a shell; a run without a window
// records the addresses instead of opening them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class AppServices {
 public:
  virtual ~AppServices();

  // The process-wide services the app's components use. Without SetInstance, a desktop one
  // with the default data folder is made on first use. SetInstance(nullptr) returns to it.
  static AppServices& Instance();
  static void SetInstance(AppServices* services);

  // The folder for the app's own files, created on first use.
  virtual const std::string& dataFolder() = 0;
  virtual const std::string& productName() const = 0;
  virtual void SetProductName(std::string name) = 0;
  virtual const std::string& packageIdentifier() const = 0;
  virtual void SetPackageIdentifier(std::string id) = 0;

  // The wall clock in the local time zone, or the fixed time while one is set.
  virtual LocalDateTime LocalTime() const = 0;
  virtual void SetFixedLocalTime(std::optional<LocalDateTime> time) = 0;

  // Opens an http or https address in the user's browser. Anything else is refused with a
  // warning; false when refused or when the browser could not be started.
  virtual bool OpenURL(std::string_view url) = 0;

  virtual void Quit() = 0;
  virtual bool quitRequested() const = 0;
};

// True for an absolute http or https URL (scheme in any case) with a host and no spaces or
// control characters.
bool IsOpenableUrl(std::string_view url);

// $XDG_DATA_HOME/colouring-book, else $HOME/.local/share/colouring-book.
std::string DefaultDataFolder();

class DesktopAppServices final : public AppServices {
 public:
  // Receives an accepted URL and starts something that opens it; true when it was started.
  using UrlLauncher = std::function<bool(const std::string& url)>;

  // An empty dataFolder means DefaultDataFolder().
  explicit DesktopAppServices(std::string dataFolder = "");

  const std::string& dataFolder() override;
  const std::string& productName() const override { return productName_; }
  void SetProductName(std::string name) override { productName_ = std::move(name); }
  const std::string& packageIdentifier() const override { return packageIdentifier_; }
  void SetPackageIdentifier(std::string id) override { packageIdentifier_ = std::move(id); }
  LocalDateTime LocalTime() const override;
  void SetFixedLocalTime(std::optional<LocalDateTime> time) override { fixedTime_ = time; }
  bool OpenURL(std::string_view url) override;
  void Quit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }

  void SetUrlLauncher(UrlLauncher launcher) { launcher_ = std::move(launcher); }
  // From now on an accepted address is logged and kept in recordedUrls(), and nothing is
  // started: what a run without a window does.
  void RecordUrlsInstead();
  const std::vector<std::string>& recordedUrls() const { return recordedUrls_; }

  // The default launcher: runs `xdg-open url` directly (no shell), input and output on
  // /dev/null, and does not wait for it.
  static bool LaunchWithXdgOpen(const std::string& url);

 private:
  std::string dataFolder_;
  bool dataFolderMade_ = false;
  std::string productName_ = "Colouring Book";
  std::string packageIdentifier_;
  std::optional<LocalDateTime> fixedTime_;
  bool quitRequested_ = false;
  UrlLauncher launcher_ = &DesktopAppServices::LaunchWithXdgOpen;
  std::vector<std::string> recordedUrls_;
};

}  // namespace platform
