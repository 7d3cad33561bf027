// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/play_layout.h"

#include <algorithm>

#include "camera/camera_zoom.h"
#include "colouring/colouring_context.h"
#include "colouring/game_manager.h"
#include "colouring/shapes_canvas.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_layout.h"
#include "platform/i18n.h"

namespace scenes {

namespace ly = engine::layout;
using engine::RectTransform;
using glm::vec2;

namespace {

// The reference the UI is laid out for: 1280 units across a tall window, 800 high on a wide one.
constexpr vec2 kReference{1280, 800};
// The wide rail: two columns of keys (their centres from the left edge, the page's actions
// outside, the tools beside the panels' column) on a block that covers the panels' closed
// places; a panel's slide carries it out from under the block into its own column.
constexpr float kColumnX[2] = {54, 150};
constexpr float kBlockWidth = 198;
constexpr float kPanelHome = kBlockWidth + 6 - PlayLayout::kPanelDrop;
constexpr float kWideKeyScale = 84.0f / 92.0f;
constexpr int kWideRows = 6;

engine::Rect CentredSquare(const engine::Rect& area) {
  const float side = std::max(0.0f, std::min(area.width, area.height));
  return {area.x + (area.width - side) * 0.5f, area.y + (area.height - side) * 0.5f, side, side};
}

void Place(RectTransform& rt, vec2 anchorMin, vec2 anchorMax, vec2 pivot, vec2 position, vec2 size) {
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
}

// Every icon of a panel stands upright whichever way the panel lies.
void TurnIcons(engine::Transform& t, float degrees) {
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform* child = t.GetChild(i);
    if (child->gameObject().name == "Icon") child->SetLocalEulerAngles({0, 0, degrees});
    TurnIcons(*child, degrees);
  }
}

}  // namespace

PlayLayout::Arrangement PlayLayout::Arrange(int width, int height) {
  const float w = static_cast<float>(std::max(1, width)), h = static_cast<float>(std::max(1, height));
  Arrangement tall;
  tall.scale = w / kReference.x;
  tall.ui = {kReference.x, h / tall.scale};
  tall.page = CentredSquare(engine::Rect::MinMax(kTallSide, kStripHeight + kMargin, tall.ui.x - kTallSide,
                                                 tall.ui.y - (kPanelDrop + kPanelDepth + kMargin)));
  Arrangement wide;
  wide.wide = true;
  // On a window too narrow for the rails at full size (a 4:3 tablet) they shrink, down to
  // seven tenths, so that the page keeps nine tenths of the height where it can.
  const float full = h / kReference.y;
  const float rails = kRailWidth + kPenRailWidth + 2 * kMargin;
  wide.scale = std::clamp((w - 0.9f * h) / rails, 0.7f * full, full);
  wide.ui = {w / wide.scale, h / wide.scale};
  wide.page = CentredSquare(engine::Rect::MinMax(kRailWidth + kMargin, kMargin,
                                                 wide.ui.x - kPenRailWidth - kMargin, wide.ui.y - kMargin));
  return wide.page.width * wide.scale > tall.page.width * tall.scale ? wide : tall;
}

void PlayLayout::Apply() {
  auto* follow = dynamic_cast<ly::ScreenLayout*>(follower_.get());
  if (!follow) {
    // The screen keeps its own scale (the page as big as the window allows); the follower lays
    // the description out with it.
    // It scales the canvas its own way as it is made: the scaler is kept as this screen set it.
    using Scaler = engine::CanvasScaler;
    const Scaler::ScaleMode mode = scaler ? scaler->uiScaleMode : Scaler::ScaleMode::ConstantPixelSize;
    const Scaler::ScreenMatchMode match = scaler ? scaler->screenMatchMode : Scaler::ScreenMatchMode::MatchWidthOrHeight;
    const glm::vec2 reference = scaler ? scaler->referenceResolution : glm::vec2(0.0f);
    follow = gameObject().AddComponent<ly::ScreenLayout>();
    follow->scaleCanvas = false;
    if (scaler) {
      scaler->uiScaleMode = mode;
      scaler->screenMatchMode = match;
      scaler->referenceResolution = reference;
    }
    const engine::Ref<PlayLayout> self(this);
    follow->before = [self](const ly::Context&) {
      if (self) self->Prepare();
    };
    follow->describe = [self](const ly::Context&) { return self ? self->Describe() : ly::Stack(); };
    follow->after = [self](const ly::Context&) {
      if (self) self->Finish();
    };
    for (const Card& card : cards_) follow->AddPart(card);
    follower_ = follow;
  }
  follow->Relayout();
}

void PlayLayout::AddCard(Card card) {
  if (auto* follow = dynamic_cast<ly::ScreenLayout*>(follower_.get()))
    follow->AddPart(card);
  cards_.push_back(std::move(card));
}

void PlayLayout::Prepare() {
  // A new shape of a window already laid out shows the page whole afresh (Finish).
  const bool reshaped = width_ != 0 && (engine::Screen::width != width_ || engine::Screen::height != height_);
  reshaped_ = reshaped;
  width_ = engine::Screen::width;
  height_ = engine::Screen::height;
  laidOut_ = Arrange(width_, height_);
  const bool wide = laidOut_.wide;
  if (scaler) {
    // The UI's size as arranged: across a tall window's width, up a wide one's height.
    scaler->referenceResolution = wide ? laidOut_.ui : glm::vec2(kReference.x, laidOut_.ui.y);
    scaler->matchWidthOrHeight = wide ? 1.0f : 0.0f;
    if (auto* canvas = scaler->GetComponent<engine::Canvas>()) canvas->UpdateRootLayout();
  }
  if (barScroll) {
    barScroll->horizontal = !wide;
    barScroll->StopMovement();
  }
  if (toolColumn) toolColumn->gameObject().SetActive(wide);
  // The keys stand on the wide rail's block, or along the bar's content; they keep the order
  // they were made in, so the bar reads the same either way.
  for (const Key& key : keys) {
    RectTransform* rt = key.rect.get();
    if (!rt) continue;
    rt->SetParent(wide && toolColumn ? toolColumn.get() : barContent.get(), false);
    const float scale = wide && toolColumn ? kWideKeyScale : 1.0f;
    rt->localScale = {scale, scale, 1};
  }
  for (const Key& key : keys)
    if (key.rect) key.rect->SetAsLastSibling();
  // The pens lie across the wide rail with their tips toward the page.
  if (pens) pens->SetLocalEulerAngles({0, 0, wide ? 90.0f : 0.0f});
}

ly::Node PlayLayout::Describe() const {
  std::vector<ly::Node> layers{DescribeBar(), DescribeStrip(), DescribePage()};
  return ly::Stack(std::move(layers));
}

ly::Node PlayLayout::DescribeBar() const {
  const vec2 ui = laidOut_.ui;
  auto keyNode = [](const Key& key) {
    const vec2 size = key.rect->sizeDelta();
    return ly::Stack({ly::Item(key.rect.get()).Size(size.x, size.y)});
  };
  if (!laidOut_.wide) {
    // The bar along the top; its keys spread evenly over the screen, or over their least width
    // on a narrow one (the bar then scrolls).
    std::vector<ly::Node> slots;
    for (const Key& key : keys)
      if (key.rect) slots.push_back(keyNode(key));
    ly::Node content = ly::Item(barContent.get())
                           .Width(ly::Fixed(std::max(ui.x, app::GameManager::kLeastBarWidth)))
                           .Align(ly::Align::Start, ly::Align::Center)
                           .Content(ly::Row(std::move(slots)));
    return ly::Stack({ly::Column({ly::Item(bar.get()).Height(ly::Fixed(kBarHeight)).Content(std::move(content)),
                                  ly::Spacer()}),
                      ly::Row({ly::Item(toolColumn.get()).Width(ly::Fixed(kBlockWidth)), ly::Spacer()})});
  }
  // The rail down the left side, and over it the block of keys: the page's actions in the
  // outer column, the tools in the inner one, beside the column their panels open into.
  std::vector<ly::Node> columns[2];
  for (std::vector<ly::Node>& c : columns) c.assign(kWideRows, ly::Spacer());
  for (const Key& key : keys)
    if (key.rect && key.column >= 0 && key.column < 2 && key.row >= 0 && key.row < kWideRows)
      columns[key.column][static_cast<std::size_t>(key.row)] = keyNode(key);
  const float keySide = keys.empty() || !keys.front().rect ? 0.0f : keys.front().rect->sizeDelta().x;
  ly::Node block = ly::Row({ly::Spacer(ly::Fixed(kColumnX[0] - keySide * 0.5f)),
                            ly::Column(std::move(columns[0])).Width(ly::Fixed(keySide)),
                            ly::Spacer(ly::Fixed(kColumnX[1] - kColumnX[0] - keySide)),
                            ly::Column(std::move(columns[1])).Width(ly::Fixed(keySide)), ly::Spacer()});
  ly::Node content = ly::Item(barContent.get())
                         .Width(ly::Fixed(barContent->sizeDelta().x))
                         .Align(ly::Align::Start, ly::Align::Center);
  return ly::Stack({ly::Row({ly::Item(bar.get()).Width(ly::Fixed(kRailWidth)).Content(std::move(content)), ly::Spacer()}),
                    ly::Row({ly::Item(toolColumn.get()).Width(ly::Fixed(kBlockWidth)).Content(std::move(block)),
                             ly::Spacer()})});
}

ly::Node PlayLayout::DescribeStrip() const {
  const vec2 ui = laidOut_.ui;
  const vec2 c = current ? current->sizeDelta() : vec2(0.0f), o = opener ? opener->sizeDelta() : vec2(0.0f);
  if (!laidOut_.wide) {
    // Along the bottom: the current colour, the pens, the picker's key.
    ly::Node row = ly::Row({ly::Spacer(ly::Fixed(kCurrentAt - c.x * 0.5f)), ly::Item(current.get()).Size(c.x, c.y),
                            ly::Spacer(ly::Fixed(kPensFrom - kCurrentAt - c.x * 0.5f)), ly::Item(pens.get()),
                            ly::Spacer(ly::Fixed(kPensTo - kOpenerAt - o.x * 0.5f)), ly::Item(opener.get()).Size(o.x, o.y),
                            ly::Spacer(ly::Fixed(kOpenerAt - o.x * 0.5f))});
    return ly::Column({ly::Spacer(), ly::Item(strip.get()).Height(ly::Fixed(kStripHeight)).Content(std::move(row))});
  }
  // The rail down the right side: the current colour at the top, the picker's key at the
  // bottom, the pens' column between (turned on its side, so laid out across).
  ly::Node ends = ly::Column({ly::Spacer(ly::Fixed(kRailCurrentAt - c.y * 0.5f)), ly::Item(current.get()).Size(c.x, c.y),
                              ly::Spacer(), ly::Item(opener.get()).Size(o.x, o.y),
                              ly::Spacer(ly::Fixed(kRailOpenerAt - o.y * 0.5f))});
  ly::Node column = ly::Item(pens.get()).Size(ui.y - 2 * kRailPensInset, kPenRailWidth).Shift({0, -2});
  return ly::Row({ly::Spacer(), ly::Item(strip.get()).Width(ly::Fixed(kPenRailWidth)).Content(ly::Stack({std::move(ends), std::move(column)}))});
}

ly::Node PlayLayout::DescribePage() const {
  // The page's square in the room the bars leave, as big as it goes and in its middle; on a
  // tall window the room starts below the panels' open place.
  const float side = laidOut_.page.width;
  ly::Node page = ly::Stack({ly::Item(area.get()).Square(side).Content(ly::Item(marker.get()).Square(side))});
  if (!laidOut_.wide)
    return ly::Column({ly::Spacer(ly::Fixed(kPanelDrop + kPanelDepth + kMargin)),
                       ly::Row({ly::Spacer(ly::Fixed(kTallSide)), std::move(page), ly::Spacer(ly::Fixed(kTallSide))}),
                       ly::Spacer(ly::Fixed(kStripHeight + kMargin))});
  return ly::Column({ly::Spacer(ly::Fixed(kMargin)),
                     ly::Row({ly::Spacer(ly::Fixed(kRailWidth + kMargin)), std::move(page),
                              ly::Spacer(ly::Fixed(kPenRailWidth + kMargin))}),
                     ly::Spacer(ly::Fixed(kMargin))});
}

void PlayLayout::Finish() {
  const bool wide = laidOut_.wide;
  // The bar's content stretches across the bar: the screen's controller sets its width alone.
  if (barContent) {
    const engine::Rect r = barContent->rect();
    Place(*barContent, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {r.width, 0});
  }
  // The panels slide out from under the bar (tall) or the block of keys (wide), which is drawn
  // over a closed panel.
  if (dock && bar) {
    const int barAt = bar->GetSiblingIndex();
    const int dockAt = dock->GetSiblingIndex();
    if (wide && dockAt < barAt) dock->SetSiblingIndex(barAt);
    if (!wide && dockAt > barAt) dock->SetSiblingIndex(barAt);
    if (toolColumn) toolColumn->SetSiblingIndex(dock->GetSiblingIndex() + 1);
  }
  LayOutPanels(wide);
  if (reshaped_) PlacePage(laidOut_);
}

float PlayLayout::RowFromTop(int row) const {
  const float pitch = laidOut_.ui.y / static_cast<float>(kWideRows);
  return pitch * (0.5f + static_cast<float>(row));
}

void PlayLayout::LayOutPanels(bool wide) {
  if (!dock) return;
  const vec2 ui = laidOut_.ui;
  if (wide) {
    // The dock lies on its side along the left edge: its top edge is the vertical line where a
    // closed panel starts, and a panel's slide (its anchored y) carries it to the right.
    Place(*dock, {0, 0}, {0, 0}, {0, 1}, {kPanelHome, 0}, {ui.y, kPanelDrop + kPanelDepth});
    dock->SetLocalEulerAngles({0, 0, 90});
  } else {
    Place(*dock, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    dock->SetLocalEulerAngles({0, 0, 0});
  }
  const bool mirrored = platform::i18n::IsRightToLeft() && !wide;
  MirrorPanelRows(mirrored);
  for (const Panel& panel : panels) {
    RectTransform* rt = panel.rect.get();
    if (!rt || panel.key < 0 || panel.key >= static_cast<int>(keys.size())) continue;
    const Key& key = keys[static_cast<std::size_t>(panel.key)];
    float along = key.along;
    if (wide) {
      // Beside its key's row, kept whole on the screen.
      const float row = ui.y - RowFromTop(key.row);
      const float half = panel.length * 0.5f + 8;
      along = std::clamp(row, half, std::max(half, ui.y - half)) / ui.y;
    }
    const float slid = rt->anchoredPosition().y;
    Place(*rt, {along, 1}, {along, 1}, {0.5f, 1}, {0, slid}, {panel.length, kPanelDepth});
    if (panel.content) ly::Apply(panel.content(ly::Theme::Current()), *rt, mirrored);
    TurnIcons(*rt, wide ? -90.0f : 0.0f);
  }
}

void PlayLayout::MirrorPanelRows(bool mirrored) {
  if (mirrored == rowsMirrored_) return;
  rowsMirrored_ = mirrored;
  using D = engine::Slider::Direction;
  for (const auto& ref : panelSliders)
    if (engine::Slider* s = ref.get())
      s->direction = s->direction == D::LeftToRight ? D::RightToLeft : s->direction == D::RightToLeft ? D::LeftToRight : s->direction;
}

// A new window shape shows the whole page afresh: the zoom goes home and the page takes its
// new square.
void PlayLayout::PlacePage(const Arrangement& /*a*/) {
  if (engine::Camera* main = engine::Camera::main())
    if (auto* zoom = main->GetComponent<app::CameraZoom>()) zoom->SnapHome();
  app::ShapesCanvas* shapes = context && context->pageCanvas ? context->pageCanvas.get() : app::ShapesCanvas::instance.get();
  if (shapes) shapes->resizeImag();
}

}  // namespace scenes
