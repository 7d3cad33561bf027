// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PlayLayout: where the colouring screen's parts stand for the window's shape, described in the
// layout vocabulary and laid out again (through ScreenLayout) whenever the window changes size. A tall window has the tool bar along the top and the pen
// strip along the bottom; a wide one has the tool rail (two columns of keys) on the left and
// the pen rail on the right, as tablet colouring apps do. Whichever gives the bigger page is
// used. The panels (line widths, zoom) open beside the bar, never over the page or a key:
// below the bar on a tall window, in the rail's own column beside the tools on a wide one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "colouring/colouring_context.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"

namespace scenes {

class PlayLayout : public engine::Component {
 public:
  // The measures of the layout, in UI units.
  static constexpr float kBarHeight = 104;    // the tool bar of a tall window
  static constexpr float kStripHeight = 180;  // the pen strip of a tall window
  static constexpr float kRailWidth = 316;    // the tool rail of a wide window
  static constexpr float kPenRailWidth = 190;
  static constexpr float kMargin = 16;
  static constexpr float kPanelDrop = 170;   // how far a panel slides out (its anchored y, open)
  static constexpr float kPanelDepth = 104;  // a panel's height across its slide
  static constexpr float kTallSide = 24;     // the page's side margins on a tall window
  // The pen strip of a tall window: the current colour's centre from the left, the pens from
  // the left and to the right edge, and the picker key's centre from the right.
  static constexpr float kCurrentAt = 90, kPensFrom = 170, kPensTo = 160, kOpenerAt = 80;
  // The pen rail of a wide window: the current colour's centre from the top, the picker
  // key's from the bottom, and the room above and below the pens' column.
  static constexpr float kRailCurrentAt = 84, kRailOpenerAt = 80, kRailPensInset = 148;

  // One arrangement for a window: which shape, the UI's scale and size, and the page's
  // square, in UI units from the lower-left corner.
  struct Arrangement {
    bool wide = false;
    float scale = 1;  // screen pixels per UI unit
    glm::vec2 ui{0.0f};
    engine::Rect page;
  };
  static Arrangement Arrange(int width, int height);

  // A key of the tool bar: its place along a tall bar (a fraction), and its column (0: the
  // page's actions, 1: the tools) and row (from the top, of six) on a wide rail.
  struct Key {
    engine::Ref<engine::RectTransform> rect;
    float along = 0;
    int column = 0, row = 0;
  };
  // A panel that slides out beside a key, this long along the bar, and what it holds in a row
  // (its keys, its slider), described for the panel's measures.
  struct Panel {
    engine::Ref<engine::RectTransform> rect;
    int key = 0;
    float length = 0;
    std::function<engine::layout::Node(const engine::layout::Theme&)> content;
  };

  // The colouring screen's shared state (the canvas that holds the page).
  app::ContextHandle context;
  engine::Ref<engine::CanvasScaler> scaler;
  engine::Ref<engine::RectTransform> area, marker;     // where the page goes, and its square
  engine::Ref<engine::RectTransform> bar, barContent;  // the tool bar (a scroll view) and its keys
  engine::Ref<engine::ScrollRect> barScroll;
  engine::Ref<engine::RectTransform> toolColumn;  // the wide rail's block of keys
  engine::Ref<engine::RectTransform> dock;        // the panels' parent
  engine::Ref<engine::RectTransform> strip, current, pens, opener;
  std::vector<Key> keys;
  std::vector<Panel> panels;
  // A panel's row reads from the left: in a language written right to left it reads from the
  // right while the panel lies along the bar, and keeps its order from the bottom up while it
  // stands beside the wide rail; its sliders turn with it.
  std::vector<engine::Ref<engine::Slider>> panelSliders;

  // A card over the screen (a question, the picker), described where it is made and laid out
  // with the screen whenever the window changes.
  using Card = std::function<engine::layout::Node(const engine::layout::Context&)>;
  void AddCard(Card card);
  // Lays the screen out for the current window now (the scene calls it once it is built); from
  // then on it follows the window.
  void Apply();
  // The screen's description for the arrangement laid out.
  engine::layout::Node Describe() const;
  bool wide() const { return laidOut_.wide; }

 private:
  // Before the description: the arrangement, the UI's scale, and which parent each key and
  // which way the pens stand on.
  void Prepare();
  // After it: what the vocabulary does not place (the bar's content keeps stretching across
  // the bar; the panels slide by their anchored y) and the page shown whole afresh.
  void Finish();
  engine::layout::Node DescribeBar() const;
  engine::layout::Node DescribeStrip() const;
  engine::layout::Node DescribePage() const;
  // The centre of a row of the wide rail, from its top.
  float RowFromTop(int row) const;
  void LayOutPanels(bool wide);
  void PlacePage(const Arrangement& a);

  void MirrorPanelRows(bool mirrored);

  Arrangement laidOut_;
  bool rowsMirrored_ = false;
  int width_ = 0, height_ = 0;  // the window last laid out for
  bool reshaped_ = false;
  std::vector<Card> cards_;
  engine::Ref<engine::Component> follower_;  // the ScreenLayout that follows the window
};

}  // namespace scenes
