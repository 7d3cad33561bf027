// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ads.h"

#include "platform/log.h"

namespace platform {
namespace {

// Logs ad requests instead of showing anything, and holds the one facade the process shares.
// Instance and SetInstance both go through Slot, which owns the object; Instance fills an empty
// slot with the desktop facade.
class DesktopAds : public Ads {
 public:
  void Initialize() override { log::Debug("Ads: initialise"); }
  void ShowBanner(BannerPosition position, BannerType type) override {
    log::Debug(std::string("Ads: show banner (") + (position == BannerPosition::Bottom ? "bottom" : "top") + ", " +
               (type == BannerType::SmartBanner ? "smart banner" : "banner") + ")");
  }
  void HideBanner() override { log::Debug("Ads: hide banner"); }
  void ShowInterstitial(std::function<void()>) override { log::Debug("Ads: show interstitial"); }
  void ShowRewardedVideo(std::function<void(bool, std::string)>) override { log::Debug("Ads: show rewarded video"); }
};

std::unique_ptr<Ads>& Slot() {
  static std::unique_ptr<Ads> ads;
  return ads;
}

}  // namespace

Ads& Ads::Instance() {
  auto& slot = Slot();
  if (!slot) slot = CreateDesktopAds();
  return *slot;
}

// The previous facade is destroyed here, so references obtained earlier from Instance dangle.
// Passing null empties the slot, and the next Instance call makes a desktop facade.
void Ads::SetInstance(std::unique_ptr<Ads> ads) { Slot() = std::move(ads); }

std::unique_ptr<Ads> CreateDesktopAds() { return std::make_unique<DesktopAds>(); }

}  // namespace platform
