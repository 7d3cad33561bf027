// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/notice_banner.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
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

  // A dark band, the message in white on it and a close key at its end. Only the close key
  // takes taps: a tap anywhere else on the band reaches what is under it.
  RectTransform* band = RectTransform::Create("NoticeBand", root);
  band->SetAnchors({0, 0}, {0, 0});
  band->SetPivot({0, 1});
  auto* background = band->gameObject().AddComponent<engine::Image>();
  background->color = engine::Color(0.16f, 0.15f, 0.24f, 0.94f);
  background->raycastTarget = false;

  RectTransform* text = RectTransform::Create("NoticeText", band);
  text->SetAnchors({0, 0}, {1, 1});
  text->SetOffsetMin({kPadding, kPadding});
  text->SetOffsetMax({-kPadding - kCloseSize, -kPadding});
  auto* label = text->gameObject().AddComponent<engine::Text>();
  label->fontSize = kFontSize;
  label->color = engine::Color::white();
  label->alignment = engine::TextAnchor::MiddleLeft;
  label->wrap = true;
  label->raycastTarget = false;

  RectTransform* close = RectTransform::Create("NoticeClose", band);
  close->SetAnchors({1, 1}, {1, 1});
  close->SetPivot({1, 1});
  close->SetSizeDelta({kCloseSize, kCloseSize});
  close->SetAnchoredPosition({-6, -6});
  close->gameObject().AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.12f);
  auto* dismiss = close->gameObject().AddComponent<engine::Button>();
  RectTransform* cross = RectTransform::Create("Cross", close);
  cross->SetAnchors({0, 0}, {1, 1});
  cross->SetSizeDelta({0, 0});
  auto* crossText = cross->gameObject().AddComponent<engine::Text>();
  crossText->text = "\u00d7";
  crossText->fontSize = 34;
  crossText->color = engine::Color::white();
  crossText->alignment = engine::TextAnchor::MiddleCenter;
  crossText->raycastTarget = false;

  auto* banner = root->gameObject().AddComponent<NoticeBanner>();
  banner->band_ = &band->gameObject();
  banner->root_ = root;
  banner->label_ = label;
  const engine::Ref<NoticeBanner> self(banner);
  dismiss->onClick.AddListener([self] {
    if (NoticeBanner* b = self.get()) b->Dismiss();
  });
  band->gameObject().SetActive(false);
  engine::DontDestroyOnLoad(&root->gameObject());
  instance = banner;
  return banner;
}

void NoticeBanner::KeepClear(engine::RectTransform* rect) {
  std::erase_if(keepClear_, [](const engine::Ref<engine::RectTransform>& r) { return !r; });
  if (rect) keepClear_.emplace_back(rect);
}

void NoticeBanner::Update() {
  for (std::string& notice : platform::log::TakeNotices()) waiting_.push_back(std::move(notice));
  if (!shown_.empty() && shownFor_.passed()) Dismiss();
  if (shown_.empty()) ShowNext();
  if (!shown_.empty()) Place();
}

namespace {

// A rectangle in screen pixels, by its edges.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return std::max(0.0f, x1 - x0); }
  float height() const { return std::max(0.0f, y1 - y0); }
};

}  // namespace

// Where the band stands: in the widest part of the screen free of everything it keeps clear
// of that holds the whole message (the band as high as its lines need), the higher of two
// equally wide ones; across the top when nothing is to be kept clear. It is placed again only
// when the screen or what it keeps clear of moves.
void NoticeBanner::Place() {
  auto* band = band_ ? dynamic_cast<engine::RectTransform*>(&band_->transform()) : nullptr;
  if (band == nullptr || !label_ || !root_ || root_->rect().width <= 0) return;
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  constexpr int kMost = 8;  // rects kept clear of, at most
  Box avoid[kMost];
  int count = 0;
  std::erase_if(keepClear_, [](const engine::Ref<engine::RectTransform>& r) { return !r; });
  float key[2 + 4 * kMost] = {w, h};
  for (const auto& ref : keepClear_) {
    if (count == kMost || !ref->gameObject().activeInHierarchy()) continue;
    glm::vec3 corners[4];
    ref->GetWorldCorners(corners);
    Box& b = avoid[count];
    b = {std::clamp(std::min(corners[0].x, corners[2].x), 0.0f, w), std::clamp(std::min(corners[0].y, corners[2].y), 0.0f, h),
         std::clamp(std::max(corners[0].x, corners[2].x), 0.0f, w), std::clamp(std::max(corners[0].y, corners[2].y), 0.0f, h)};
    const float edges[4] = {b.x0, b.y0, b.x1, b.y1};
    std::copy(edges, edges + 4, key + 2 + 4 * count);
    ++count;
  }
  if (std::equal(std::begin(key), std::end(key), std::begin(placedFor_))) return;
  std::copy(std::begin(key), std::end(key), std::begin(placedFor_));

  // Screen pixels per unit of the band's canvas, and the gap the band keeps from every edge.
  const float scale = w / root_->rect().width;
  const float margin = 12 * scale;
  platform::TextStyle style;
  style.fontPath = label_->fontPath.empty() ? engine::Text::defaultFontPath : label_->fontPath;
  // The band's height, in pixels, for a width in pixels.
  auto heightFor = [&](float width) {
    int textWidth = 0, textHeight = 0;
    style.wrapWidth = std::max(1, static_cast<int>(width / scale) - 2 * kPadding - static_cast<int>(kCloseSize));
    platform::TextRasterizer::Instance().Measure(shown_, style, textWidth, textHeight);
    return std::max<float>(kMinHeight, static_cast<float>(textHeight + 2 * kPadding)) * scale;
  };
  // The free parts are the rectangles between the screen's edges and those of the rects.
  float xs[2 + 2 * kMost] = {0, w}, ys[2 + 2 * kMost] = {0, h};
  for (int i = 0; i < count; ++i) {
    xs[2 + 2 * i] = avoid[i].x0;
    xs[3 + 2 * i] = avoid[i].x1;
    ys[2 + 2 * i] = avoid[i].y0;
    ys[3 + 2 * i] = avoid[i].y1;
  }
  const int edges = 2 + 2 * count;
  // The widest free part that holds the message, the higher of two as wide; where none does,
  // in a smaller letter.
  Box chosen{0, 0, w, h};
  float chosenHeight = -1;
  for (const int size : {kFontSize, kFontSize * 5 / 6, kFontSize * 2 / 3}) {
    style.pixelSize = size;
    for (int a = 0; a < edges; ++a)
      for (int b = 0; b < edges; ++b) {
        if (xs[b] - xs[a] - 2 * margin < (kCloseSize + 2 * kPadding + 100) * scale) continue;
        float lastWidth = -1, needed = 0;
        for (int c = 0; c < edges; ++c)
          for (int d = 0; d < edges; ++d) {
            const Box part{xs[a], ys[c], xs[b], ys[d]};
            if (part.height() <= 0) continue;
            bool free = true;
            for (int i = 0; i < count && free; ++i)
              free = part.x1 <= avoid[i].x0 || part.x0 >= avoid[i].x1 || part.y1 <= avoid[i].y0 ||
                     part.y0 >= avoid[i].y1;
            if (!free) continue;
            if (part.width() != lastWidth) needed = heightFor(part.width() - 2 * margin), lastWidth = part.width();
            if (needed + 2 * margin > part.height()) continue;
            const bool better = chosenHeight < 0 || part.width() > chosen.width() ||
                                (part.width() == chosen.width() && part.y1 > chosen.y1);
            if (better) chosen = part, chosenHeight = needed;
          }
      }
    if (chosenHeight >= 0) break;
  }
  if (chosenHeight < 0) {  // no free part holds it: across the top after all
    style.pixelSize = kFontSize;
    chosenHeight = heightFor(w - 2 * margin);
  }
  label_->fontSize = style.pixelSize;
  band->SetSizeDelta({(chosen.width() - 2 * margin) / scale, chosenHeight / scale});
  band->SetAnchoredPosition({(chosen.x0 + margin) / scale, (chosen.y1 - margin) / scale});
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
  placedFor_[0] = -1;
  if (label_) label_->text = shown_;
  if (band_) band_->SetActive(true);
}

}  // namespace app
