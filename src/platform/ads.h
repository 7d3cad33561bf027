// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ads: the advertising facade the app calls (initialise, banner, interstitial, rewarded
// video). The desktop build shows no ads: it logs each request at debug level and, as when a
// network has no ad to offer, shows nothing and calls no completion action. Tests install a
// recording instance with SetInstance.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Banner, SmartBanner };

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void Initialize() = 0;
  virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowInterstitial(std::function<void()> onClose = {}) = 0;
  virtual void ShowRewardedVideo(std::function<void(bool completed, std::string advertiser)> onComplete) = 0;

  // The shared instance, made on first use (the desktop facade unless one was installed).
  static Ads& Instance();
  static void SetInstance(std::unique_ptr<Ads> ads);
};

std::unique_ptr<Ads> CreateDesktopAds();

}  // namespace platform
