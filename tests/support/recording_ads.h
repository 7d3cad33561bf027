// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A recording ads facade for tests: keeps each request as a line ("initialise",
// "banner bottom smart", "hide banner", "interstitial", "rewarded") and the last rewarded
// completion action, so a test can finish the video itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace cbtest {

class RecordingAds : public platform::Ads {
 public:
  std::vector<std::string>* requests;
  std::function<void(bool, std::string)> lastRewarded;

  explicit RecordingAds(std::vector<std::string>* out) : requests(out) {}
  void Initialize() override { requests->push_back("initialise"); }
  void ShowBanner(platform::BannerPosition p, platform::BannerType t) override {
    requests->push_back(std::string("banner ") + (p == platform::BannerPosition::Bottom ? "bottom" : "top") +
                        (t == platform::BannerType::SmartBanner ? " smart" : ""));
  }
  void HideBanner() override { requests->push_back("hide banner"); }
  void ShowInterstitial(std::function<void()>) override { requests->push_back("interstitial"); }
  void ShowRewardedVideo(std::function<void(bool, std::string)> done) override {
    requests->push_back("rewarded");
    lastRewarded = std::move(done);
  }

  // Installs a recorder as the shared instance for the life of the returned guard.
  struct Installed {
    std::vector<std::string> requests;
    RecordingAds* ads;
    Installed() {
      auto r = std::make_unique<RecordingAds>(&requests);
      ads = r.get();
      platform::Ads::SetInstance(std::move(r));
    }
    ~Installed() { platform::Ads::SetInstance(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
  };
};

}  // namespace cbtest
