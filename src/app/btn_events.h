// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// BtnEvents: the handlers that the controls of the home screen, the album menu and the
// colouring screen's tool bar are bound to: scene changes, panels, tool selection, erasing
// and keeping the picture, and links.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "album/content.h"

namespace app {

class BtnEvents : public engine::Component {
 public:
  static inline engine::Ref<BtnEvents> instance;

  void Awake() override;

  void LoadScene(const std::string& NameScene);
  void OnClickPlay();
  void QuitApp();
  void ShowObject(engine::GameObject* target);
  void HideObject(engine::GameObject* target);
  void ShowPrivacyPolicyPanel();
  void SetPersonalizeAds(bool Set);
  void GoToPrivacyPolicyUrl();
  void OnClickMoreGame(const std::string& ApplicationURL);
  void OnClickRateGame();
  void Bucket(bool isOn);
  void Brush(bool isOn);
  void Eraser();
  void Zoom();
  // Opens the line widths again (a tap on the brush or the eraser while it is the tool).
  void OpenWidths();
  void ResetZoom();
  void mouseInImageArea();
  void mouseOutImageArea();
  void Erase();
  void SaveCurrentImage(bool GoHome);

  // The store page of this app: the store host setting + "/store/apps/details?id=" + the
  // package identifier.
  static std::string StorePageUrl();
  // The store host, from the settings file (for example "https://play.example.com").
  static inline std::string& storeHost = Content::settings.storeHost;
};

}  // namespace app
