// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Screens that follow the window. The colouring page is as big as the window allows (at least
// nine tenths of its height on a wide window, of its width on a tall one), with no key, bar or
// open panel over it, at every size and after the window changes shape; zoom reset brings it
// back whole. The album's pages each show centred, at every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "paging/my_scroll.h"
#include "session.h"

namespace {

struct ScreenRect {
  float x0, y0, x1, y1;
  bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 - 0.5f && o.x0 < x1 - 0.5f && y0 < o.y1 - 0.5f && o.y0 < y1 - 0.5f; }
};

class LayoutSession : public e2e::Session {
 protected:
  ScreenRect PageRect() {
    engine::ScriptRunner runner;
    std::string error;
    EXPECT_TRUE(runner.Parse("page-rect\n", "s", error)) << error;
    EXPECT_TRUE(runner.Run(*player, error)) << error;
    float x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(std::sscanf(runner.printedLines().at(0).c_str(), "page-rect %f %f %f %f", &x, &y, &w, &h), 4);
    return {x, y, x + w, y + h};
  }
  // Where a UI object of that name shows, in screen points.
  ScreenRect RectOf(const std::string& name) const {
    engine::GameObject* g = engine::GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    auto& rt = dynamic_cast<engine::RectTransform&>(g->transform());
    glm::vec3 c[4];
    rt.GetWorldCorners(c);
    const engine::Camera* camera = g->GetComponentInParent<engine::Canvas>()->rootCanvas()->eventCamera();
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const glm::vec3& p : c) {
      const glm::vec2 s = engine::RectTransformUtility::WorldToScreenPoint(camera, p);
      r = {std::min(r.x0, s.x), std::min(r.y0, s.y), std::max(r.x1, s.x), std::max(r.y1, s.y)};
    }
    return r;
  }
  void Resize(int width, int height) {
    platform::InputEvent e;
    e.type = platform::InputEventType::Resize;
    e.width = width;
    e.height = height;
    player->backend().InjectEvent(e);
    Play("frames 3\n");
  }
  // The page's size for the window, whole on the screen, and clear of every control.
  void ExpectPageFits(int width, int height) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    const ScreenRect page = PageRect();
    const float side = page.x1 - page.x0;
    EXPECT_NEAR(page.y1 - page.y0, side, 0.5f);
    EXPECT_GE(side, 0.9f * static_cast<float>(std::min(width, height)));
    EXPECT_GE(page.x0, -0.5f);
    EXPECT_GE(page.y0, -0.5f);
    EXPECT_LE(page.x1, width + 0.5f);
    EXPECT_LE(page.y1, height + 0.5f);
    for (const char* control : {"HomeButton", "Bucket", "Brush", "Eraser", "Zoom", "UndoButton", "RedoButton",
                                "TrashButton", "KeepButton", "ShareButton", "CurrentColour", "ColorPickerButton"})
      EXPECT_FALSE(RectOf(control).Overlaps(page)) << control;
    // Each panel, open, stands beside the bar: over neither the page nor a key.
    for (const char* tool : {"Brush", "Zoom"}) {
      Play(std::string("click ") + tool + "\nframes 45\n");
      const ScreenRect panel = RectOf(std::string(tool) == "Brush" ? "LineWidthPanel" : "ZoomPanel");
      EXPECT_FALSE(panel.Overlaps(page)) << tool;
      for (const char* key : {"HomeButton", "UndoButton", "RedoButton", "TrashButton", "KeepButton", "ShareButton"})
        EXPECT_FALSE(panel.Overlaps(RectOf(key))) << tool << " panel over " << key;
    }
    Play("click Bucket\nframes 45\n");
  }
};

}  // namespace

TEST_F(LayoutSession, ThePageFillsEveryWindowShapeClearOfTheBarsAndPanels) {
  const int sizes[][2] = {{1080, 1920}, {1920, 1080}, {1280, 800}};
  for (const auto& size : sizes) {
    Open("Play", size[0], size[1], 10);
    Play("frames 5\n");
    ExpectPageFits(size[0], size[1]);
    TearDown();
  }
  // One window made tall, then wide again: laid out afresh each time.
  Open("Play", 1280, 800, 10);
  Play("frames 5\n");
  for (const auto& size : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{1280, 800}}) {
    Resize(size.first, size.second);
    ExpectPageFits(size.first, size.second);
  }
}

TEST_F(LayoutSession, ZoomResetBringsBackThePageWholeWhereItWas) {
  Open("Play", 1280, 800, 10);
  Play("frames 5\n");
  const ScreenRect whole = PageRect();
  const int cx = static_cast<int>((whole.x0 + whole.x1) / 2), cy = static_cast<int>((whole.y0 + whole.y1) / 2);
  Play("click Zoom\nframes 45\npinch " + std::to_string(cx) + " " + std::to_string(cy) + " 100 300 20\nframes 60\ndrag " +
       std::to_string(cx) + " " + std::to_string(cy) + " " + std::to_string(cx + 200) + " " + std::to_string(cy - 120) +
       " 12\nframes 60\n");
  const ScreenRect zoomed = PageRect();
  ASSERT_GT(zoomed.x1 - zoomed.x0, (whole.x1 - whole.x0) * 1.3f);
  Play("click ZoomReset\nframes 120\n");
  const ScreenRect back = PageRect();
  EXPECT_NEAR(back.x0, whole.x0, 0.5f);
  EXPECT_NEAR(back.y0, whole.y0, 0.5f);
  EXPECT_NEAR(back.x1, whole.x1, 0.5f);
  EXPECT_NEAR(back.y1, whole.y1, 0.5f);
}

TEST_F(LayoutSession, EveryPageOfTheAlbumShowsCentredAtEverySize) {
  const int sizes[][2] = {{1080, 1920}, {1920, 1080}, {1280, 800}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
    Open("Main", size[0], size[1]);
    Play("frames 5\nclick PlayButton\nframes 80\n");
    auto* pager = engine::GameObject::Find("Pages")->GetComponent<app::MyScroll>();
    ASSERT_GE(pager->_pageCount, 10);
    for (int page = 0; page < pager->_pageCount; ++page) {
      if (page > 0) Play("click NextButton\nframes 60\n");
      ASSERT_EQ(pager->selectedPanID, page);
      const ScreenRect group = RectOf("GroupImage" + std::to_string(page));
      EXPECT_NEAR((group.x0 + group.x1) / 2, size[0] / 2.0f, 1.0f) << "page " << page;
    }
    EXPECT_FALSE(engine::GameObject::Find("NextButton")->GetComponent<engine::Button>()->interactable);
    TearDown();
  }
}
