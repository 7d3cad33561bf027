// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/feedback_view.h"

#include "album/content.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "scenes/scene_kit.h"
#include "services/feedback_toast.h"

namespace scenes {

using engine::Color;
using engine::RectTransform;

void MakeFeedbackToast() {
  if (app::FeedbackToast::instance) return;
  RectTransform* root = RectTransform::Create("Feedback");
  root->gameObject().AddComponent<engine::Canvas>()->sortingOrder = 850;  // over the scenes, under the gate
  auto* scaler = root->gameObject().AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 800};
  scaler->matchWidthOrHeight = 0.5f;

  RectTransform* card = Box("FeedbackCard", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {460, 290});
  auto* group = card->gameObject().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;  // colouring goes on under it
  Round(card, kTrack, 44)->raycastTarget = false;
  Round(Fill("Face", card, 5, 5, 5, 5), Color::white(), 40)->raycastTarget = false;
  RectTransform* pictureRect = Box("Picture", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {140, 140});
  engine::Image* picture = Paint(pictureRect, Color::white());
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  engine::Text* words = Label(Row("Words", card, 186, 80), "", 32, kInk, engine::TextAnchor::MiddleCenter, true);
  words->wrap = true;

  root->gameObject().AddComponent<engine::AudioSource>();
  auto* toast = root->gameObject().AddComponent<app::FeedbackToast>();
  toast->panel = &card->gameObject();
  toast->group = group;
  toast->picture = picture;
  toast->label = words;
  auto clip = [](const char* name) { return app::Content::LoadClip(std::string("sounds/") + name + ".ogg"); };
  toast->looks[static_cast<int>(app::Feedback::Kept)] = {Icon("check"), clip("kept")};
  toast->looks[static_cast<int>(app::Feedback::Saved)] = {Icon("save"), clip("saved")};
  toast->looks[static_cast<int>(app::Feedback::SaveFailed)] = {Icon("close"), clip("oops")};
  toast->looks[static_cast<int>(app::Feedback::ShareFailed)] = {Icon("close"), clip("oops")};
  toast->looks[static_cast<int>(app::Feedback::Printing)] = {Icon("print"), nullptr};
  toast->looks[static_cast<int>(app::Feedback::Printed)] = {Icon("print"), clip("saved")};
  toast->looks[static_cast<int>(app::Feedback::PrintSaved)] = {Icon("print"), clip("saved")};
  toast->looks[static_cast<int>(app::Feedback::PrintFailed)] = {Icon("close"), clip("oops")};
  card->gameObject().SetActive(false);
  engine::DontDestroyOnLoad(&root->gameObject());
}

}  // namespace scenes
