// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ad_manger.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "platform/ads.h"

namespace app {

void AdManger::Awake() {
  // A later AdManger takes over the instance on waking, unlike BtnEvents, where the first one
  // keeps it.
  instance = this;
  gameObject().name = "AdManger";
  engine::DontDestroyOnLoad(&gameObject());
}

void AdManger::Start() {
  // The facade is initialised before the banner, its first request, is made.
  platform::Ads::Instance().Initialize();
  showBanner();
}

void AdManger::showBanner() {
  platform::Ads::Instance().ShowBanner(platform::BannerPosition::Bottom, platform::BannerType::SmartBanner);
}

void AdManger::hideBanner() { platform::Ads::Instance().HideBanner(); }

void AdManger::showInterstitial() { platform::Ads::Instance().ShowInterstitial(); }

void AdManger::showRewardedVideo() {
  // The callback holds a Ref instead of a bare this and tests it before the call, since the video
  // may close after this component is gone.
  engine::Ref<AdManger> self = this;
  platform::Ads::Instance().ShowRewardedVideo([self](bool completed, std::string advertiser) {
    if (self) self->CompleteMethod(completed, advertiser);
  });
}

void AdManger::CompleteMethod(bool completed, const std::string& advertiser) {
  engine::Debug::Log("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}

}  // namespace app
