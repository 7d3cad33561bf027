// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/my_pages_view.h"

#include <algorithm>
#include <string>

#include "album/my_pages.h"
#include "engine/core/deadline.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "platform/i18n.h"
#include "scenes/scene_canvas.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {

using engine::Color;
using engine::RectTransform;

// Shows the band while a page is being made, after kDelay seconds of it.
class ImportProgress : public engine::Component {
 public:
  static constexpr float kDelay = 0.25f;
  static inline engine::Ref<ImportProgress> instance;

  engine::Ref<engine::GameObject> band;
  engine::Ref<engine::Text> words;
  engine::Ref<RectTransform> bar;

  void Update() override {
    const std::string file = app::MyPages::working();
    if (file != file_) {
      file_ = file;
      delay_.Start(kDelay);
    }
    const bool show = !file.empty() && delay_.passed();
    if (band && band->activeSelf() != show) band->SetActive(show);
    if (!show) return;
    const float done = std::clamp(app::MyPages::progress(), 0.0f, 1.0f);
    if (words) words->text = tr(app::MyPages::kWorking, {{"file", file}});
    if (bar) bar->SetAnchors({0, 0}, {done, 1});
  }

 private:
  std::string file_;
  engine::Deadline delay_;  // the band shows once a page has taken this long
};

}  // namespace

void MakeImportProgress() {
  if (ImportProgress::instance) return;
  engine::layout::ScreenLayout* screen = nullptr;
  RectTransform* root = MakeScreenCanvas("ImportProgress", screen, 840);  // under the feedback card

  RectTransform* band = RectTransform::Create("ImportBand", root);
  band->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;  // colouring goes on under it
  Round(band, Color::white(), 30)->raycastTarget = false;
  RectTransform* wordsRect = RectTransform::Create("Words", band);
  engine::Text* words = Label(wordsRect, "", 28, kInk, engine::TextAnchor::MiddleCenter, true);
  RectTransform* track = RectTransform::Create("Track", band);
  Round(track, kTrack, 9)->raycastTarget = false;
  RectTransform* bar = Fill("Bar", track);
  Round(bar, kTeal, 9)->raycastTarget = false;
  // A band low in the middle of the window: what is being made, over the bar of how far.
  screen->describe = [band, wordsRect, track](const engine::layout::Context& c) {
    namespace ly = engine::layout;
    const ly::Theme& t = c.theme;
    return ly::Stack({ly::Item(band)
                          .Size(t.bandWidth, t.bandHeight)
                          .Align(ly::Align::Center, ly::Align::End)
                          .Shift({0, t.sectionGap})
                          .Content(ly::Column({ly::Item(wordsRect).Height(ly::Fixed(56)), ly::Spacer(),
                                               ly::Item(track).Size(ly::Fixed(t.bandWidth - 60), ly::Fixed(t.progressHeight))})
                                       .Pad(ly::Margins{t.margin, 10, t.margin, t.margin}))});
  };
  screen->Relayout();
  band->gameObject().SetActive(false);

  auto* progress = root->gameObject().AddComponent<ImportProgress>();
  ImportProgress::instance = progress;
  progress->band = &band->gameObject();
  progress->words = words;
  progress->bar = bar;
  engine::DontDestroyOnLoad(&root->gameObject());
}

}  // namespace scenes
