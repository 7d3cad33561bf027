// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// BtnEvents: the handlers that the controls of the home screen, the album menu and the
// colouring screen's tool bar are bound to: scene changes, panels, tool selection, erasing
// and keeping the picture, and links.
#pragma once

#include <memory>
#include <string>

#include "colouring/colouring_context.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "album/content.h"
#include "colouring/paint_tool.h"

namespace app {

class PageSession;

class BtnEvents : public engine::Component {
 public:
  static inline engine::Ref<BtnEvents> instance;
  // The colouring screen's shared state, handed over by that screen; without one, the live
  // screen controller's.
  ContextHandle context;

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
  // The handler of every tool key: the tool's sound, its panel (the other one closed first),
  // the tool, and when the key was switched on, its pens. A key switched off acts only when
  // its row says so.
  void ChooseTool(PaintTool tool, bool isOn);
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

 private:
  ColouringContext* Context() const;
  // The open page's session: the context's, else the live one.
  PageSession* Session() const;
  void Sfx(Sound s) const;
  void LineWidthPanel(bool open) const;
};

}  // namespace app
