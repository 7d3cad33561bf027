// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "paging/my_scroll_bar.h"

#include "paging/snap_scrolling.h"

namespace app {

void MyScrollBar::Start() { FindParts(); }

void MyScrollBar::FindParts() {
  _scrollViewComponent = GetComponent<engine::ScrollRect>();
  _scrollViewRect = dynamic_cast<engine::RectTransform*>(&transform());
  _container = _scrollViewComponent ? _scrollViewComponent->content : nullptr;
}

void MyScrollBar::SetPagePositions() {
  // A layout asked for before the first frame finds the view itself.
  if (!_container || !_scrollViewRect) FindParts();
  if (!_container || !_scrollViewRect) return;
  _pageCount = _container->childCount();
  paging::ArrangePages(*_container, _pageCount, _scrollViewRect->rect().width, Distance);
}

}  // namespace app
