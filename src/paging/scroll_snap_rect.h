// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ScrollSnapRect: a pager on a scroll view. When enabled it lays the children of the view's
// content out as equal pages in a row (a 100-unit gap between them) or a column (no gap),
// shows the starting page and snaps to whole pages: a drag that ends glides to the nearest
// page, and a quick flick (shorter than fastSwipeThresholdTime, longer than
// fastSwipeThresholdDistance and shorter than one page) asks for the next or the previous.
// Optional next and previous buttons step one page with the album menu's click. A row of page
// icons (one child of pageSelectionIcons per page) shows the current page with selectedPage
// and the others with unselectedPage, and a counter shows "page/pages".
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace app {

class ScrollSnapRect : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  int startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;
  int fastSwipeThresholdDistance = 100;
  float decelerationRate = 10;
  engine::Ref<engine::GameObject> prevButton;
  engine::Ref<engine::GameObject> nextButton;
  engine::SpritePtr unselectedPage;
  engine::SpritePtr selectedPage;
  engine::Ref<engine::Transform> pageSelectionIcons;
  engine::Ref<engine::Text> CountTextbox;

  // A flick must move less than this: one page pitch.
  int _fastSwipeThresholdMaxLimit = 0;
  engine::Ref<engine::ScrollRect> _scrollViewComponent;
  engine::Ref<engine::RectTransform> _scrollViewRect;
  engine::Ref<engine::RectTransform> _container;
  bool _horizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  glm::vec2 _lerpTo{0.0f};
  // The content position that shows page i.
  std::vector<glm::vec2> _pagePositions;
  bool _dragging = false;
  float _timeStamp = 0;
  glm::vec2 _startPosition{0.0f};
  bool _showPageSelection = false;
  int _previousPageSelectionIndex = 0;
  std::vector<engine::Ref<engine::Image>> _pageSelectionImages;

  void OnEnable() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  void SetPagePositions();
  // Jumps to a page (clamped to the pages there are).
  void SetPage(int aPageIndex);
  // Glides to a page (clamped likewise).
  void LerpToPage(int aPageIndex);
  void NextScreen();
  void PreviousScreen();
  // The page whose position is nearest the content's; the current page when there is none.
  int GetNearestPage() const;
  void InitPageSelection();
  void SetPageSelection(int aPageIndex);

 private:
  void ShowCounter();
  engine::Ref<engine::Button> nextBound_;
  engine::Ref<engine::Button> prevBound_;
};

}  // namespace app
