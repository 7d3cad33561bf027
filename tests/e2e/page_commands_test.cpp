// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The script commands that name the open page's pixels: they land on the very pixel named
// (column from the left, row from the top) at any screen size and through zoom and pan, and
// page-rect reports where the page is on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/camera_zoom.h"
#include "engine/core/game_object.h"
#include "colouring/painter.h"
#include "session.h"

namespace {

class PageCommands : public e2e::Session {
 protected:
  app::Painter* Painter() const { return PageImage()->GetComponent<app::Painter>(); }
  // The page pixel (row from the top) the painter last took the pointer for.
  glm::ivec2 Landed() const {
    const glm::vec2 p = Painter()->currentMousePosition;
    return {static_cast<int>(std::floor(p.x)), PageTexture().height() - 1 - static_cast<int>(std::floor(p.y))};
  }
  std::string RunError(const std::string& script) {
    engine::ScriptRunner runner;
    std::string error;
    if (!runner.Parse(script, "s", error)) return error;
    runner.Run(*player, error);
    return error;
  }
};

}  // namespace

TEST_F(PageCommands, TapsLandOnTheNamedPixelAtEverySizeAndThroughZoomAndPan) {
  struct Case {
    int width, height;
    bool zoomed;
  } cases[] = {{1280, 800, false}, {1080, 1920, false}, {1920, 1080, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.zoomed ? " zoomed" : ""));
    Open("Play", c.width, c.height, 10);
    Play("frames 5\n");
    if (c.zoomed) {
      // About the page's centre, wherever the layout put it.
      const glm::vec2 mid = ScreenOfPixel(512, 512);
      const std::string cx = std::to_string(static_cast<int>(mid.x)), cy = std::to_string(static_cast<int>(mid.y));
      Play("click Zoom\nframes 40\npinch " + cx + " " + cy + " 100 250 20\nframes 60\ndrag " + cx + " " + cy + " " +
           std::to_string(static_cast<int>(mid.x) + 150) + " " + std::to_string(static_cast<int>(mid.y) - 80) +
           " 10\nframes 60\n");
      ASSERT_LT(PageImage()->GetComponentInParent<engine::Canvas>()->worldCamera->orthographicSize, 4.0f);
    }
    engine::ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Parse("page-rect\n", "s", error)) << error;
    ASSERT_TRUE(runner.Run(*player, error)) << error;
    ASSERT_EQ(runner.printedLines().size(), 1u);
    float x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(runner.printedLines()[0].c_str(), "page-rect %f %f %f %f", &x, &y, &w, &h), 4);
    const glm::vec2 corner = ScreenOfPixel(0, 0);  // the centre of the bottom-left pixel
    EXPECT_NEAR(x + w / 2048.0f, corner.x, 1.0f);
    EXPECT_NEAR(y + h / 2048.0f, corner.y, 1.0f);

    // The bucket takes the pointer of every tap (another tool leaves the camera where it is).
    Play("click Bucket\nframes 2\n");
    for (glm::ivec2 p : {glm::ivec2{512, 512}, {300, 700}, {601, 399}}) {
      Play("tap-page " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
      EXPECT_EQ(Landed(), p);
    }
    TearDown();
  }
}

TEST_F(PageCommands, APixelOffTheScreenOrABadLineIsReported) {
  Open("Play", 1280, 800, 10);
  Play("frames 5\nclick Zoom\nframes 40\npinch 640 440 100 900 30\nframes 90\n");
  EXPECT_NE(RunError("tap-page 2 2\n").find("off the screen"), std::string::npos);
  EXPECT_EQ(RunError("tap-page 3\n"), "s:1: expected 2 numbers after 'tap-page', found 1");
  EXPECT_EQ(RunError("drag-page 1 2 3 4 0\n"), "s:1: the steps of 'drag-page' must be a whole number from 1 to 10000");
  EXPECT_EQ(RunError("page-rect now\n"), "s:1: 'page-rect' takes nothing after it");
}
