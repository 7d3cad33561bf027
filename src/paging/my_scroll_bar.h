// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MyScrollBar: lays the children of a scroll view's content out as a row of pages as wide as
// the view, on request. It neither glides nor scales; the view scrolls freely over the row.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace app {

class MyScrollBar : public engine::Component {
 public:
  int Distance = 100;  // gap between pages, added to the page width
  engine::Ref<engine::ScrollRect> _scrollViewComponent;
  engine::Ref<engine::RectTransform> _scrollViewRect;
  engine::Ref<engine::RectTransform> _container;
  int _pageCount = 0;

  void Start() override;
  // For controls and scene code: lays the content's children out as pages.
  void SetPagePositions();

 private:
  void FindParts();
};

}  // namespace app
