// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// AdManger: starts the ads facade and shows the bottom banner. It lives on an object of its
// own name that survives scene loads; the other ad requests of the app go to the facade
// directly.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace app {

class AdManger : public engine::Component {
 public:
  static inline engine::Ref<AdManger> instance;

  void Awake() override;
  void Start() override;

  void showBanner();
  void hideBanner();
  void showInterstitial();
  void showRewardedVideo();
  // Called by the facade when a rewarded video closes; nothing is granted.
  void CompleteMethod(bool completed, const std::string& advertiser);
};

}  // namespace app
