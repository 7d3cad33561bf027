// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The message screen, top to bottom: the camera, a canvas on the paper colour, a card with
// the message and the key that closes the app.
#include "scenes/message_screen.h"

#include "platform/app_services.h"
#include "scenes/scene_canvas.h"
#include "scenes/scene_kit.h"

namespace scenes {
namespace {

std::string gMessage;

}  // namespace

const char* AlbumInUseText() {
  return N_("This album is already open in another window. Colour in that window, or close it first.");
}

void SetMessageText(std::string text) { gMessage = std::move(text); }

void BuildMessage(engine::Scene& /*scene*/) {
  engine::CanvasScaler* scaler = nullptr;
  engine::RectTransform* root = MakeSceneCanvas(scaler);
  scaler->matchWidthOrHeight = 0.5f;

  engine::RectTransform* card = Box("MessageCard", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 360});
  Round(card, engine::Color::white(), 28);
  engine::Text* message =
      Label(Fill("MessageText", card, 48, 130, 48, 40), gMessage, 30, kInk, engine::TextAnchor::MiddleCenter);
  message->wrap = true;
  engine::RectTransform* keys = Box("Keys", card, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 48}, {260, 72});
  engine::Button* close = MakeButton(keys, "CloseMessage", tr("Close"), kCoral, 0, 1);
  close->onClick.AddListener([] { platform::AppServices::Instance().Quit(); });
}

}  // namespace scenes
