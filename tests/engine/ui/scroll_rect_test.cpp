// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/rect_mask_2d.h"
#include "ui_scene.h"

using namespace engine;

namespace {

// A 200 x 200 view at the screen's centre over a 200 x 1000 list hung from its top edge.
class ScrollRectTest : public uitest::UiScene {
 protected:
  Canvas* canvas = MakeCanvas("canvas");
  Image* viewImage = MakeImage("view", canvas->transform(), {0, 0}, {200, 200});
  RectTransform* list = [this] {
    RectTransform* c = RectTransform::Create("list", viewImage->rectTransform());
    c->SetAnchors({0.5f, 1}, {0.5f, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({200, 1000});
    return c;
  }();
  ScrollRect* scroll = [this] {
    viewImage->gameObject().AddComponent<RectMask2D>();
    ScrollRect* s = viewImage->gameObject().AddComponent<ScrollRect>();
    s->content = list;
    s->horizontal = false;
    return s;
  }();

  float y() const { return list->anchoredPosition().y; }
};

}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the list's top shows
  // The travel is 1000 - 200 = 800 and y = (1 - normalized) * 800, so 0.25 gives 600.
  struct Case {
    float normalized, contentY;
  } cases[] = {{0, 800}, {0.25f, 600}, {1, 0}, {0.5f, 400}};
  for (const Case& c : cases) {
    scroll->SetVerticalNormalizedPosition(c.normalized);
    EXPECT_NEAR(y(), c.contentY, 1e-3f) << c.normalized;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-5f);
  }
  scroll->SetNormalizedPosition({0.3f, 0.75f});  // the fixed axis stays put
  EXPECT_NEAR(y(), 200, 1e-3f);
  EXPECT_FLOAT_EQ(list->anchoredPosition().x, 0);
}

TEST_F(ScrollRectTest, FlingGlidesOnAndSlowsToAStop) {
  // Outside 0..1, so the last check fails if the listener is not called.
  glm::vec2 reported{-1};
  scroll->onValueChanged.AddListener([&](glm::vec2 p) { reported = p; });
  Down(400, 300);
  for (float at : {320.0f, 340.0f, 360.0f, 380.0f}) MoveTo(400, at);
  EXPECT_NEAR(y(), 60, 1e-3f);  // the drag begins past the threshold, at 320
  Up(400, 380);
  // 20 pixels a frame at 60 frames a second is about 1200 a second, far above this bound.
  ASSERT_GT(scroll->velocity.y, 100);

  float lastY = y(), lastSpeed = scroll->velocity.y;
  for (int i = 0; i < 30; ++i) {
    Frame();
    EXPECT_GT(y(), lastY);
    EXPECT_LT(scroll->velocity.y, lastSpeed);
    lastY = y();
    lastSpeed = scroll->velocity.y;
  }
  for (int i = 0; i < 600 && scroll->velocity.y != 0; ++i) Frame();
  // The speed has to be cut to exactly 0, not just shrink toward it; the loop allows ten seconds.
  EXPECT_EQ(scroll->velocity.y, 0);
  float rest = y();
  Frame();
  EXPECT_EQ(y(), rest);
  EXPECT_NEAR(reported.y, scroll->verticalNormalizedPosition(), 1e-6f);
}

TEST_F(ScrollRectTest, ContentPulledPastTheEdgeSpringsBack) {
  Down(400, 300);
  // Starts the drag. One jump straight to 200 would begin it there, with no movement counted yet.
  MoveTo(400, 290);
  MoveTo(400, 200);  // 90 pixels down, past the top edge
  EXPECT_LT(y(), 0);
  EXPECT_GT(y(), -90);  // the rubber band gives less than the finger moved
  Up(400, 200);
  for (int i = 0; i < 60; ++i) Frame();  // a second
  EXPECT_NEAR(y(), 0, 0.5f);

  scroll->movementType = ScrollRect::MovementType::Clamped;
  Down(400, 300);
  MoveTo(400, 290);
  MoveTo(400, 200);
  // Clamped holds the list at its edge during the pull, where the default type above gave way.
  EXPECT_NEAR(y(), 0, 1e-3f);
  Up(400, 200);
}
