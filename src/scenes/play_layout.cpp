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
#include "platform/i18n.h"

namespace scenes {

using engine::RectTransform;
using glm::vec2;

namespace {

// The reference the UI is laid out for: 1280 units across a tall window, 800 high on a wide one.
constexpr vec2 kReference{1280, 800};
constexpr float kTallSide = 24;  // the page area's side margins on a tall window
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

void PlayLayout::LateUpdate() {
  if (engine::Screen::width != width_ || engine::Screen::height != height_) Apply();
}

void PlayLayout::Apply() {
  const bool first = width_ == 0;
  width_ = engine::Screen::width;
  height_ = engine::Screen::height;
  laidOut_ = Arrange(width_, height_);
  if (scaler) {
    // The UI's size as arranged: across a tall window's width, up a wide one's height.
    scaler->referenceResolution = laidOut_.wide ? laidOut_.ui : glm::vec2(kReference.x, laidOut_.ui.y);
    scaler->matchWidthOrHeight = laidOut_.wide ? 1.0f : 0.0f;
    if (auto* canvas = scaler->GetComponent<engine::Canvas>()) canvas->UpdateRootLayout();
  }
  LayOutBar(laidOut_.wide);
  LayOutPanels(laidOut_.wide);
  LayOutStrip(laidOut_.wide);
  if (area && marker) {
    const engine::Rect& p = laidOut_.page;
    Place(*area, {0, 0}, {0, 0}, {0, 0}, {p.x, p.y}, {p.width, p.height});
    Place(*marker, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {p.width, p.height});
  }
  if (!first) PlacePage(laidOut_);
}

float PlayLayout::RowFromTop(int row) const {
  const float pitch = laidOut_.ui.y / static_cast<float>(kWideRows);
  return pitch * (0.5f + static_cast<float>(row));
}

void PlayLayout::LayOutBar(bool wide) {
  if (!bar || !barContent) return;
  const vec2 ui = laidOut_.ui;
  if (wide) {
    Place(*bar, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kRailWidth, 0});
    Place(*barContent, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {barContent->sizeDelta().x, 0});
  } else {
    Place(*bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kBarHeight});
    // The bar's keys spread over the screen, or over their least width on a narrow one.
    Place(*barContent, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {std::max(ui.x, app::GameManager::kLeastBarWidth), 0});
  }
  if (barScroll) {
    barScroll->horizontal = !wide;
    barScroll->StopMovement();
  }
  if (toolColumn) {
    toolColumn->gameObject().SetActive(wide);
    Place(*toolColumn, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kBlockWidth, 0});
  }
  for (const Key& key : keys) {
    RectTransform* rt = key.rect.get();
    if (!rt) continue;
    if (wide && toolColumn) {
      rt->SetParent(toolColumn.get(), false);
      Place(*rt, {0, 1}, {0, 1}, {0.5f, 0.5f}, {kColumnX[key.column], -RowFromTop(key.row)}, rt->sizeDelta());
      rt->localScale = {kWideKeyScale, kWideKeyScale, 1};
    } else {
      rt->SetParent(barContent.get(), false);
      Place(*rt, {key.along, 0.5f}, {key.along, 0.5f}, {0.5f, 0.5f}, {0, 0}, rt->sizeDelta());
      rt->localScale = {1, 1, 1};
    }
  }
  // Keys keep the order they were made in, so the bar reads the same either way.
  for (const Key& key : keys)
    if (key.rect) key.rect->SetAsLastSibling();
  // The panels slide out from under the bar (tall) or the block of keys (wide), which is drawn
  // over a closed panel.
  if (dock) {
    const int barAt = bar->GetSiblingIndex();
    const int dockAt = dock->GetSiblingIndex();
    if (wide && dockAt < barAt) dock->SetSiblingIndex(barAt);
    if (!wide && dockAt > barAt) dock->SetSiblingIndex(barAt);
    if (toolColumn) toolColumn->SetSiblingIndex(dock->GetSiblingIndex() + 1);
  }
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
  MirrorPanelRows(platform::i18n::IsRightToLeft() && !wide);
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
    TurnIcons(*rt, wide ? -90.0f : 0.0f);
  }
}

void PlayLayout::MirrorPanelRows(bool mirrored) {
  if (mirrored == rowsMirrored_) return;
  rowsMirrored_ = mirrored;
  for (const auto& ref : panelRow) {
    RectTransform* rt = ref.get();
    if (!rt) continue;
    const vec2 lo = rt->anchorMin(), hi = rt->anchorMax(), pivot = rt->pivot(), at = rt->anchoredPosition();
    rt->SetAnchors({1 - hi.x, lo.y}, {1 - lo.x, hi.y});
    rt->SetPivot({1 - pivot.x, pivot.y});
    rt->SetAnchoredPosition({-at.x, at.y});
  }
  using D = engine::Slider::Direction;
  for (const auto& ref : panelSliders)
    if (engine::Slider* s = ref.get())
      s->direction = s->direction == D::LeftToRight ? D::RightToLeft : s->direction == D::RightToLeft ? D::LeftToRight : s->direction;
}

void PlayLayout::LayOutStrip(bool wide) {
  if (!strip) return;
  const vec2 ui = laidOut_.ui;
  if (wide) {
    Place(*strip, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {kPenRailWidth, 0});
    if (current) Place(*current, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -84}, current->sizeDelta());
    if (opener) Place(*opener, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 80}, opener->sizeDelta());
    // The pens lie across the rail with their tips toward the page, in a column that scrolls.
    if (pens) {
      Place(*pens, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -2}, {ui.y - 2 * 148, kPenRailWidth});
      pens->SetLocalEulerAngles({0, 0, 90});
    }
  } else {
    Place(*strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kStripHeight});
    if (current) Place(*current, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {90, 0}, current->sizeDelta());
    if (opener) Place(*opener, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 0}, opener->sizeDelta());
    if (pens) {
      Place(*pens, {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-330, 0});
      pens->SetLocalEulerAngles({0, 0, 0});
    }
  }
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
