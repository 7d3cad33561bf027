/*
 * Builds a small UI tree once and then runs it as a queue: each Update moves newly logged notices
 * into waiting_, retires the one on screen when its time is up, and brings up the next. Whether
 * shown_ is empty decides which of these steps run, so the timer, the band's visibility and shown_
 * change together in ShowNext and Dismiss.
 */
#include "share/notice_banner.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/log.h"
#include "platform/text_rasterizer.h"

namespace app {

NoticeBanner* NoticeBanner::Create() {
  if (instance) return instance.get();
  using engine::RectTransform;
  RectTransform* root = RectTransform::Create("Notices");
  auto* canvas = root->gameObject().AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = root->gameObject().AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 800};
  scaler->matchWidthOrHeight = 0.5f;

  // A dark band under the top edge, the message in white on it.
  RectTransform* band = RectTransform::Create("NoticeBand", root);
  // Anchored to both top corners, the band takes its width from the canvas: -40 leaves 20 units
  // free at each side.
  band->SetAnchors({0, 1}, {1, 1});
  band->SetPivot({0.5f, 1});
  band->SetSizeDelta({-40, kMinHeight});
  band->SetAnchoredPosition({0, -16});
  auto* background = band->gameObject().AddComponent<engine::Image>();
  background->color = engine::Color(0.16f, 0.15f, 0.24f, 0.94f);
  auto* dismiss = band->gameObject().AddComponent<engine::Button>();

  RectTransform* text = RectTransform::Create("NoticeText", band);
  text->SetAnchors({0, 0}, {1, 1});
  text->SetOffsetMin({kPadding, kPadding});
  text->SetOffsetMax({-kPadding, -kPadding});
  auto* label = text->gameObject().AddComponent<engine::Text>();
  label->fontSize = 24;
  label->color = engine::Color::white();
  label->alignment = engine::TextAnchor::MiddleLeft;
  label->wrap = true;
  // The label covers most of the band, so it must not catch taps meant for the button beneath it.
  label->raycastTarget = false;

  auto* banner = root->gameObject().AddComponent<NoticeBanner>();
  banner->band_ = &band->gameObject();
  banner->label_ = label;
  const engine::Ref<NoticeBanner> self(banner);
  dismiss->onClick.AddListener([self] {
    if (NoticeBanner* b = self.get()) b->Dismiss();
  });
  // Only the band is hidden; the root stays active so that Update keeps running and can show it
  // again.
  band->gameObject().SetActive(false);
  engine::DontDestroyOnLoad(&root->gameObject());
  instance = banner;
  return banner;
}

void NoticeBanner::Update() {
  for (std::string& notice : platform::log::TakeNotices()) waiting_.push_back(std::move(notice));
  // Expiry comes before ShowNext, so a waiting notice replaces the old one within the same frame.
  if (!shown_.empty() && shownFor_.passed()) Dismiss();
  if (shown_.empty()) ShowNext();
  if (!shown_.empty()) FitToText();
}

// The band grows to hold every line the message wraps to at the band's width.
void NoticeBanner::FitToText() {
  auto* band = band_ ? dynamic_cast<engine::RectTransform*>(&band_->transform()) : nullptr;
  if (band == nullptr || !label_) return;
  const int wrapWidth = static_cast<int>(band->rect().width) - 2 * kPadding;
  // Update calls this every frame; the text is measured again only when the width changes or
  // ShowNext has reset fittedWidth_.
  if (wrapWidth == fittedWidth_) return;
  fittedWidth_ = wrapWidth;
  int width = 0, height = 0;
  platform::TextStyle style;
  style.fontPath = label_->fontPath.empty() ? engine::Text::defaultFontPath : label_->fontPath;
  style.pixelSize = label_->fontSize;
  style.wrapWidth = std::max(wrapWidth, 1);
  platform::TextRasterizer::Instance().Measure(shown_, style, width, height);
  // A text 40 high needs 40 + 48 = 88 and gets the minimum 110; one 90 high gets 138.
  band->SetSizeDelta({band->sizeDelta().x, std::max<float>(kMinHeight, static_cast<float>(height + 2 * kPadding))});
}

void NoticeBanner::Dismiss() {
  shown_.clear();
  shownFor_.Stop();
  if (band_) band_->SetActive(false);
}

void NoticeBanner::ShowNext() {
  if (waiting_.empty()) return;
  shown_ = std::move(waiting_.front());
  waiting_.pop_front();
  shownFor_.Start(kSeconds);
  // A new text may wrap differently at the same width, so the old fit no longer counts.
  fittedWidth_ = -1;
  if (label_) label_->text = shown_;
  if (band_) band_->SetActive(true);
}

}  // namespace app
