// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The message screen, top to bottom: the camera, a canvas on the paper colour, a card with
// the message and the key that closes the app.
#include "scenes/message_screen.h"

#include <algorithm>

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
  engine::layout::ScreenLayout* screen = nullptr;
  engine::RectTransform* root = MakeSceneCanvas(screen);

  engine::RectTransform* card = engine::RectTransform::Create("MessageCard", root);
  Round(card, engine::Color::white(), 28);
  engine::RectTransform* text = engine::RectTransform::Create("MessageText", card);
  engine::Text* message = Label(text, gMessage, 30, kInk, engine::TextAnchor::MiddleCenter);
  message->wrap = true;
  engine::RectTransform* keys = engine::RectTransform::Create("Keys", card);
  engine::Button* close = MakeButton(keys, "CloseMessage", tr("Close"), kCoral, 0, 1);
  close->onClick.AddListener([] { platform::AppServices::Instance().Quit(); });
  // A card in the middle, as wide as the window allows: the message over its key.
  screen->describe = [card, text, keys](const engine::layout::Context& c) {
    namespace ly = engine::layout;
    const ly::Theme& t = c.theme;
    return ly::Item(card)
        .Size(std::min(t.cardWidth, c.size.x - 2 * t.margin), t.messageHeight)
        .Content(ly::Column({ly::Item(text), ly::Item(keys).Size(t.messageKeyWidth, t.messageKeyHeight)})
                     .Pad(ly::Margins{t.messagePad, t.cardPad + 10, t.messagePad, t.messagePad})
                     .Gap(10));
  };
  screen->Relayout();
}

}  // namespace scenes
