// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/feedback_view.h"

#include "album/content.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "scenes/scene_canvas.h"
#include "scenes/scene_kit.h"
#include "services/feedback_toast.h"

namespace scenes {

using engine::Color;
using engine::RectTransform;

// Builds the feedback card once and wires it to the component that shows it; a second call returns
// at once while an instance exists. The canvas root carries the component and the audio source,
// and only the card below it is switched off, so the root stays active while nothing shows. The
// root is also kept across scene loads. Changing the language destroys it by its name, "Feedback",
// after which this function can build it again.
void MakeFeedbackToast() {
  if (app::FeedbackToast::instance) return;
  engine::layout::ScreenLayout* screen = nullptr;
  // Fills in the screen pointer too, which is null until this call and is used further down.
  RectTransform* root = MakeScreenCanvas("Feedback", screen, 850);  // over the scenes, under the gate

  RectTransform* card = RectTransform::Create("FeedbackCard", root);
  auto* group = card->gameObject().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;  // colouring goes on under it
  Round(card, kTrack, 44)->raycastTarget = false;
  // The white face sits 5 inside the card on each side, which leaves the card's own colour showing
  // as a border.
  Round(Fill("Face", card, 5, 5, 5, 5), Color::white(), 40)->raycastTarget = false;
  RectTransform* pictureRect = RectTransform::Create("Picture", card);
  engine::Image* picture = Paint(pictureRect, Color::white());
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  RectTransform* wordsRect = RectTransform::Create("Words", card);
  engine::Text* words = Label(wordsRect, "", 32, kInk, engine::TextAnchor::MiddleCenter, true);
  words->wrap = true;
  // A card in the middle of the window: the picture, and the words under it.
  screen->describe = [card, pictureRect, wordsRect](const engine::layout::Context& c) {
    namespace ly = engine::layout;
    const ly::Theme& t = c.theme;
    return ly::Item(card).Size(t.toastWidth, t.toastHeight).Content(
        ly::Column({ly::Item(pictureRect).Square(t.toastPicture), ly::Item(wordsRect).Height(ly::Fixed(80))})
            .Gap(16)
            .Pad(ly::Margins{0, t.cardPad, 0, 0}));
  };
  screen->Relayout();

  root->gameObject().AddComponent<engine::AudioSource>();
  auto* toast = root->gameObject().AddComponent<app::FeedbackToast>();
  toast->panel = &card->gameObject();
  toast->group = group;
  toast->picture = picture;
  toast->label = words;
  auto clip = [](const char* name) { return app::Content::LoadClip(std::string("sounds/") + name + ".ogg"); };
  // The looks are indexed by the enum's value, so a new kind of feedback needs a line of its own
  // here.
  toast->looks[static_cast<int>(app::Feedback::Kept)] = {Icon("check"), clip("kept")};
  toast->looks[static_cast<int>(app::Feedback::Saved)] = {Icon("save"), clip("saved")};
  toast->looks[static_cast<int>(app::Feedback::SaveFailed)] = {Icon("close"), clip("oops")};
  toast->looks[static_cast<int>(app::Feedback::ShareFailed)] = {Icon("close"), clip("oops")};
  // Printing has a picture but no clip; the sound belongs to the outcomes that follow it.
  toast->looks[static_cast<int>(app::Feedback::Printing)] = {Icon("print"), nullptr};
  toast->looks[static_cast<int>(app::Feedback::Printed)] = {Icon("print"), clip("saved")};
  toast->looks[static_cast<int>(app::Feedback::PrintSaved)] = {Icon("print"), clip("saved")};
  toast->looks[static_cast<int>(app::Feedback::PrintFailed)] = {Icon("close"), clip("oops")};
  card->gameObject().SetActive(false);
  engine::DontDestroyOnLoad(&root->gameObject());
}

}  // namespace scenes
