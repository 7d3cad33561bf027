// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions with the colouring screen's tools: a colour is always chosen for the bucket and the
// brush whatever tool came between, a tap on the active brush or eraser opens its widths again,
// and two fingers never paint: a second finger takes back what the first began, and a pinch
// zooms with any tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colouring/brush.h"
#include "colour/color_manager.h"
#include "colouring/colouring_context.h"
#include "colouring/game_manager.h"
#include "colouring/paint_tool.h"
#include "engine/audio/audio_source.h"
#include "colouring/page_session.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "session.h"

namespace {

using engine::Color;
using engine::Color32;

const Color32 kPaper{255, 255, 255, 255};

class ToolSession : public e2e::Session {
 protected:
  void OpenPage() {
    Open("Play", 1280, 800, 10);
    Play("frames 5\n");
  }

  // A page pixel of plain paper in the middle band of the page, away from the panels.
  glm::ivec2 PaperPixel(int fromX, int y) {
    engine::Texture2D& page = PageTexture();
    for (int x = fromX; x < page.width(); ++x) {
      bool clear = true;
      for (int dy = -6; clear && dy <= 6; ++dy)
        for (int dx = -6; clear && dx <= 6; ++dx) clear = page.GetPixel32(x + dx, y + dy) == kPaper;
      if (clear) return {x, y};
    }
    ADD_FAILURE() << "no paper on row " << y;
    return {fromX, y};
  }

  std::string TapPage(glm::ivec2 p) {
    return "tap-page " + std::to_string(p.x) + " " + std::to_string(PageTexture().height() - 1 - p.y) + "\n";
  }

  Color Current() const { return app::GameManager::instance->currentBrush->CurrentColor; }
  Color Swatch() const { return app::GameManager::instance->currentBrush->image->color; }
  // The colour dot on a tool's key.
  engine::Image* KeyDot(const std::string& key) const {
    engine::GameObject* object = engine::GameObject::Find(key);
    engine::Transform* dot = object ? object->transform().Find("Dot") : nullptr;
    return dot ? dot->GetComponent<engine::Image>() : nullptr;
  }
  float PanelY() const {
    auto& rt = dynamic_cast<engine::RectTransform&>(engine::GameObject::Find("LineWidthPanel")->transform());
    return rt.anchoredPosition().y;
  }
  int Steps() const { return app::PageSession::current->work()->history.count(); }

  void Finger(platform::InputEventType type, int id, glm::vec2 at) {
    platform::InputEvent e;
    e.type = type;
    e.fingerId = id;
    e.x = at.x;
    e.y = at.y;
    player->backend().InjectEvent(e);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) player->Step();
  }
};

}  // namespace

// Leaving the eraser or the magnifier brings back the colour each tool had, on the page, on the
// swatch and on the tool's key.
TEST_F(ToolSession, EraserOrZoomThenBucketOrBrushPaintsWithTheToolsColour) {
  OpenPage();
  engine::Texture2D& page = PageTexture();
  const Color bucketPen = app::ColorManager::instance->listBucket[2].BucketColor;
  const Color brushPen = app::ColorManager::instance->listBrush[3].BrushColor;

  Play("click 2\nframes 2\nclick Eraser\nframes 40\nclick Bucket\nframes 5\n");
  EXPECT_EQ(Current(), bucketPen);
  EXPECT_EQ(Swatch(), bucketPen);
  const glm::ivec2 spot = PaperPixel(page.width() / 3, page.height() / 2);
  Play(TapPage(spot) + "frames 2\n");
  EXPECT_EQ(page.GetPixel32(spot.x, spot.y), Color32(bucketPen)) << "the bucket filled nothing after the eraser";

  Play("click Brush\nframes 40\nclick 3\nframes 2\nclick Zoom\nframes 40\n");
  EXPECT_EQ(Swatch(), brushPen) << "the swatch is emptied by the magnifier";
  Play("click Brush\nframes 40\n");
  const glm::ivec2 dot = PaperPixel(page.width() / 3, page.height() / 4);
  Play(TapPage(dot) + "frames 2\n");
  EXPECT_EQ(page.GetPixel32(dot.x, dot.y), Color32(brushPen)) << "the brush painted nothing after the magnifier";

  // Each palette keeps its own choice across a switch, and each key shows it.
  Play("click Bucket\nframes 5\n");
  EXPECT_EQ(Current(), bucketPen);
  ASSERT_TRUE(KeyDot("Bucket") && KeyDot("Brush"));
  EXPECT_EQ(KeyDot("Bucket")->color, bucketPen);
  EXPECT_EQ(KeyDot("Brush")->color, brushPen);
  Play("click Brush\nframes 40\n");
  EXPECT_EQ(Current(), brushPen);
}

// The bar has a key for every tool of the table, after home and in the table's order; choosing
// one makes it the tool, with the sound of its row (loaded from the row's clip) and its panel.
TEST_F(ToolSession, EveryToolOfTheTableHasItsKeyAndChoosingItMakesItTheTool) {
  OpenPage();
  const app::ColouringContext& context = *app::GameManager::instance->context();
  for (int i = 0; i < app::kSoundCount; ++i) EXPECT_TRUE(context.clips[static_cast<std::size_t>(i)]) << app::kSoundFiles[i];
  engine::AudioSource* speaker = context.Speaker();
  ASSERT_TRUE(speaker);
  int place = engine::GameObject::Find("HomeButton")->transform().GetSiblingIndex();
  // From the zoom, so that every key (the bucket's too) switches its tool on.
  Play("click Zoom\nframes 40\n");
  for (const app::ToolRow& row : app::kTools) {
    if (!row.key) continue;
    const std::string name = row.key;
    engine::GameObject* key = engine::GameObject::Find(name);
    ASSERT_TRUE(key) << name;
    EXPECT_GT(key->transform().GetSiblingIndex(), place) << name << " stands out of the table's order";
    place = key->transform().GetSiblingIndex();
    if (row.tool == app::PaintTool::Zoom) continue;
    Play("click " + name + "\nframes 40\n");
    EXPECT_EQ(context.tool, row.tool) << name;
    EXPECT_EQ(speaker->lastPlayedClip(), context.clips[static_cast<std::size_t>(row.sound)].get()) << name;
    EXPECT_EQ(PanelY() < -100.0f, row.panel == app::ToolPanel::Widths) << name;
  }
}

// A tap on the brush or the eraser while it is the tool opens the widths again, and the chosen
// width shows on the key.
TEST_F(ToolSession, ActiveBrushOrEraserTapReopensTheWidths) {
  OpenPage();
  for (const char* tool : {"Brush", "Eraser"}) {
    const std::string t = tool;
    Play("click " + t + "\nframes 40\n");
    EXPECT_LT(PanelY(), -100.0f) << t << ": the widths did not open";
    Play("click width_large\nframes 40\n");
    EXPECT_FLOAT_EQ(PanelY(), 0.0f) << t << ": a pick closes the widths";
    Play("click " + t + "\nframes 40\n");
    EXPECT_LT(PanelY(), -100.0f) << t << ": a tap on the active key did not open the widths again";
  }
  // The width dot grows with the width chosen.
  ASSERT_TRUE(KeyDot("Eraser"));
  auto size = [&] { return KeyDot("Eraser")->transform().localScale.x; };
  const float large = size();
  Play("click width_small\nframes 40\n");
  EXPECT_LT(size(), large);
  EXPECT_EQ(app::GameManager::instance->lineWidth, 4.0f);
}

// A pinch paints nothing with the bucket or the brush; it zooms about the fingers, within the
// zoom limits.
TEST_F(ToolSession, PinchWithAnyToolZoomsAndLeavesThePage) {
  OpenPage();
  engine::Texture2D& page = PageTexture();
  const std::vector<Color32> blank = page.GetPixels32();
  engine::Camera* camera = PageImage()->GetComponentInParent<engine::Canvas>()->worldCamera.get();
  const glm::vec2 centre = ScreenOfPixel(page.width() / 2 - 60, page.height() / 2 - 40);
  const glm::vec3 held = camera->ScreenToWorldPoint(glm::vec3(centre, 0.0f));
  const std::string at = std::to_string(static_cast<int>(centre.x)) + " " + std::to_string(static_cast<int>(centre.y));

  Play("pinch " + at + " 100 300 20\nframes 60\n");
  EXPECT_EQ(page.GetPixels32(), blank) << "the bucket's pinch painted";
  EXPECT_LT(camera->orthographicSize, 4.8f) << "the bucket's pinch did not zoom";
  const glm::vec3 seen = camera->WorldToScreenPoint(held);
  EXPECT_NEAR(seen.x, centre.x, 3.0f) << "the zoom is not about the fingers";
  EXPECT_NEAR(seen.y, centre.y, 3.0f) << "the zoom is not about the fingers";

  Play("click Brush\nframes 40\npinch " + at + " 40 1200 20\nframes 90\n");
  EXPECT_EQ(page.GetPixels32(), blank) << "the brush's pinch painted";
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f) << "the pinch went past the closest zoom";
  Play("pinch " + at + " 1200 40 20\nframes 120\n");
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f) << "the pinch went past the whole page";
  EXPECT_EQ(page.GetPixels32(), blank);
  EXPECT_EQ(Steps(), 0);
}

// A second finger takes back a fill or a stroke the first began: the page as before, no step.
TEST_F(ToolSession, SecondFingerCancelsWhatTheFirstBegan) {
  OpenPage();
  engine::Texture2D& page = PageTexture();
  const std::vector<Color32> blank = page.GetPixels32();
  const glm::vec2 a = ScreenOfPixel(PaperPixel(page.width() / 3, page.height() / 2).x, page.height() / 2);
  const glm::vec2 b = a + glm::vec2(150.0f, 0.0f);
  struct Case {
    const char* tool;
    bool drag;
  };
  for (const Case& c : {Case{"Bucket", false}, Case{"Brush", true}, Case{"Brush", false}}) {
    Play(std::string("click ") + c.tool + "\nframes 40\n");
    Finger(platform::InputEventType::FingerDown, 0, a);
    Step();
    for (int i = 1; c.drag && i <= 6; ++i) {
      Finger(platform::InputEventType::FingerMove, 0, a + glm::vec2(0.0f, 8.0f * static_cast<float>(i)));
      Step();
    }
    ASSERT_NE(page.GetPixels32(), blank) << c.tool << ": the first finger painted nothing";
    Finger(platform::InputEventType::FingerDown, 1, b);
    Step();
    EXPECT_EQ(page.GetPixels32(), blank) << c.tool << ": the second finger left the first one's paint";
    Finger(platform::InputEventType::FingerMove, 0, a + glm::vec2(0.0f, -40.0f));
    Finger(platform::InputEventType::FingerMove, 1, b + glm::vec2(0.0f, -40.0f));
    Step();
    Finger(platform::InputEventType::FingerUp, 1, b);
    Step();
    // The finger still down paints no more until it is lifted.
    Finger(platform::InputEventType::FingerMove, 0, a + glm::vec2(20.0f, 0.0f));
    Step();
    Finger(platform::InputEventType::FingerUp, 0, a);
    Step(3);
    EXPECT_EQ(page.GetPixels32(), blank) << c.tool;
    EXPECT_EQ(Steps(), 0) << c.tool << ": the cancelled gesture is a step";
  }
}
