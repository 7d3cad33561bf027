// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// OffscreenApp: the whole app on the offscreen backend, wired as the command line wires an
// offscreen run (data folder, store, gallery and share pictures in the data folder, links
// recorded, silent audio), for programs that drive it for a long time. A quit that the app
// asks for (its quit key) is counted and ignored, so a long run goes on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/player/player.h"
#include "platform/app_services.h"
#include "platform/preference_store.h"

namespace soak {

// The desktop services, with Quit counted instead of ending the run.
class RunOnServices final : public platform::AppServices {
 public:
  explicit RunOnServices(std::string dataFolder) : desktop_(std::move(dataFolder)) { desktop_.RecordUrlsInstead(); }
  const std::string& dataFolder() override { return desktop_.dataFolder(); }
  const std::string& productName() const override { return desktop_.productName(); }
  void SetProductName(std::string name) override { desktop_.SetProductName(std::move(name)); }
  const std::string& packageIdentifier() const override { return desktop_.packageIdentifier(); }
  void SetPackageIdentifier(std::string id) override { desktop_.SetPackageIdentifier(std::move(id)); }
  platform::LocalDateTime LocalTime() const override { return desktop_.LocalTime(); }
  void SetFixedLocalTime(std::optional<platform::LocalDateTime> t) override { desktop_.SetFixedLocalTime(t); }
  bool OpenURL(std::string_view url) override { return desktop_.OpenURL(url); }
  void Quit() override { ++quits; }
  bool quitRequested() const override { return false; }

  int quits = 0;
  const platform::DesktopAppServices& desktop() const { return desktop_; }

 private:
  platform::DesktopAppServices desktop_;
};

struct OffscreenOptions {
  std::string dataFolder;
  std::string assets;  // empty: $CB_ASSETS, else ./assets
  int width = 1280, height = 800;
  std::uint32_t seed = 1;
  std::string scene = "Splash";
  // Called with the store as soon as it is open, before anything reads or writes it.
  std::function<void(platform::PreferenceStore&)> storeOpened;
};

class OffscreenApp {
 public:
  // Builds everything and the first scene; ok() says whether it worked, error() why not.
  explicit OffscreenApp(const OffscreenOptions& options);
  ~OffscreenApp();
  OffscreenApp(const OffscreenApp&) = delete;
  OffscreenApp& operator=(const OffscreenApp&) = delete;

  bool ok() const { return player_ != nullptr; }
  const std::string& error() const { return error_; }
  engine::Player& player() { return *player_; }
  platform::PreferenceStore& store() { return *store_; }
  RunOnServices& services() { return *services_; }
  const std::string& dataFolder() const { return dataFolder_; }

 private:
  std::string dataFolder_, error_;
  std::unique_ptr<RunOnServices> services_;
  std::unique_ptr<platform::PreferenceStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Player> player_;
};

}  // namespace soak
