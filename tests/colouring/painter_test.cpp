// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page painter on small hand-made pages shown by a 100 x 100 image in the middle of an
// 800 x 600 screen (screen x 350..450, y 250..350). Taps and drags go through the input and
// event systems as a backend's events would.
#include "colouring/painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "album/background_work.h"
#include "album/texture_store.h"
#include "services/parent_settings.h"
#include "colouring/brush.h"
#include "colouring/colouring_context.h"
#include "colouring/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "support/ascii_texture.h"

using namespace engine;
using app::GameManager;
using app::Painter;
using app::PaintTool;
using cbtest::AsciiColor;
using cbtest::AsciiColor32;
using cbtest::AsciiLines;
using cbtest::AsciiPicture;
using cbtest::AsciiTexture;

namespace {

using Rows = std::vector<std::string_view>;

class PainterTest : public ::testing::Test {
 protected:
  PainterTest() {
    Screen::SetResolution(800, 600);
    platform::PreferenceStore::SetInstance(&store);
  }
  ~PainterTest() override {
    platform::PreferenceStore::SetInstance(nullptr);
    GameManager::instance = nullptr;
  }

  // Builds the screen around the page and runs the first frame, in which the painter starts.
  void Open(Texture2D pageTexture, RenderMode mode = RenderMode::ScreenSpaceOverlay) {
    page = std::make_shared<Texture2D>(std::move(pageTexture));
    RectTransform* root = RectTransform::Create("Canvas");
    Canvas* canvas = root->gameObject().AddComponent<Canvas>();
    if (mode == RenderMode::ScreenSpaceCamera) {
      Camera* camera = GameObject::Create("Page Camera")->AddComponent<Camera>();
      camera->transform().localPosition = {0, 0, -10};
      canvas->renderMode = mode;
      canvas->worldCamera = camera;
    }
    RectTransform* rect = RectTransform::Create("Image1", root);
    rect->SetSizeDelta({100, 100});
    rect->gameObject().AddComponent<Image>()->sprite = Sprite::Create(page);
    painter = rect->gameObject().AddComponent<Painter>();

    GameObject* controller = GameObject::Create("GameManager");
    screen = controller->AddComponent<GameManager>();
    source = controller->AddComponent<AudioSource>();
    screen->PaintSound = {AudioClip::Create("paint_1", 0.5f), AudioClip::Create("paint_2", 0.5f)};
    brush = GameObject::Create("Brush")->AddComponent<app::Brush>();
    brush->CurrentColor = AsciiColor('y');
    screen->currentBrush = brush;
    Frame();
  }
  void Open(const Rows& rows, RenderMode mode = RenderMode::ScreenSpaceOverlay) { Open(AsciiTexture(rows), mode); }

  // The screen point over the centre of texture pixel (x, y).
  glm::vec2 ScreenOf(int x, int y) const {
    return {350.0f + (static_cast<float>(x) + 0.5f) * 100.0f / static_cast<float>(page->width()),
            250.0f + (static_cast<float>(y) + 0.5f) * 100.0f / static_cast<float>(page->height())};
  }

  void Frame() { engine.Step(1.0f / 60.0f); }
  void Send(platform::InputEventType type, glm::vec2 p) {
    platform::InputEvent e;
    e.type = type;
    e.x = p.x;
    e.y = p.y;
    input.Queue(e);
    Frame();
  }
  void Down(glm::vec2 p) { Send(platform::InputEventType::MouseDown, p); }
  void MoveTo(glm::vec2 p) { Send(platform::InputEventType::MouseMove, p); }
  void Up(glm::vec2 p) { Send(platform::InputEventType::MouseUp, p); }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }

  std::string Picture() const { return AsciiPicture(*page); }

  platform::PreferenceStore store{":memory:"};
  Engine engine;
  InputSystem input{engine};
  EventSystem events{engine};
  TexturePtr page;
  Painter* painter = nullptr;
  GameManager* screen = nullptr;
  AudioSource* source = nullptr;
  app::Brush* brush = nullptr;
};

// ---- bucket ---------------------------------------------------------------------------

TEST_F(PainterTest, TapFillsTheRegionUnderTheFingerInTheSameFrameAndPlaysAPaintSound) {
  // The tapped box holds earlier colours and clear paper: all of it is refilled.
  const Rows rows = {"##########",  //
                     "#.r.#....#",  //
                     "#..t#....#",  //
                     "#...#....#",  //
                     "##########"};
  for (RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera}) {
    SCOPED_TRACE(mode == RenderMode::ScreenSpaceOverlay ? "overlay canvas" : "camera canvas");
    Open(rows, mode);
    platform::log::Capture log;
    Down(ScreenOf(2, 1));
    EXPECT_EQ(Picture(), AsciiLines({"##########",  //
                                     "#yyy#....#",  //
                                     "#yyy#....#",  //
                                     "#yyy#....#",  //
                                     "##########"}));
    // Applied at once, and only the region goes to the renderer.
    EXPECT_EQ(page->pendingUploadArea(), (RectInt{1, 1, 3, 3}));
    EXPECT_TRUE(screen->mouseInImageArea);
    EXPECT_EQ(source->playCount(), 1);
    ASSERT_NE(source->lastPlayedClip(), nullptr);
    EXPECT_EQ(source->lastPlayedClip()->name.rfind("paint_", 0), 0u);
    EXPECT_FALSE(log.Contains("Fail Color"));
    EXPECT_NEAR(painter->currentMousePosition.x, 2.5f, 1e-4f);
    EXPECT_NEAR(painter->currentMousePosition.y, 1.5f, 1e-4f);
    EXPECT_EQ(painter->previousMousePosition, painter->currentMousePosition);
    Up(ScreenOf(2, 1));
    DestroyImmediate(GameObject::Find("Canvas"));
    DestroyImmediate(GameObject::Find("GameManager"));
    GameManager::instance = nullptr;
  }
}

// A painter handed its screen's context paints with that screen's tool and colour, plays
// through its sounds and tells it the pointer is over the page, whatever controller was
// published first.
TEST_F(PainterTest, FollowsTheContextItWasHandedNotThePublishedController) {
  const Rows rows = {"#####",  //
                     "#...#",  //
                     "#####"};
  Open(rows);
  auto own = std::make_shared<app::ColouringContext>();
  own->tool = PaintTool::Zoom;  // the camera's: the page is left alone
  app::Brush* red = GameObject::Create("Red")->AddComponent<app::Brush>();
  red->CurrentColor = AsciiColor('r');
  own->currentBrush = red;
  painter->context = own;
  Tap(ScreenOf(2, 1));
  EXPECT_EQ(Picture(), AsciiLines(rows)) << "the painter took the published controller's bucket";
  EXPECT_TRUE(own->mouseInImageArea);
  EXPECT_FALSE(screen->mouseInImageArea);
  own->tool = PaintTool::Bucket;
  Tap(ScreenOf(2, 1));
  EXPECT_EQ(Picture(), AsciiLines({"#####",  //
                                   "#rrr#",  //
                                   "#####"}));
  EXPECT_EQ(source->playCount(), 0) << "the fill's sound played through the published controller";
}

TEST_F(PainterTest, TapsOnTheOutlineOrClearPaperOrWithABlackBrushAreRefused) {
  const Rows rows = {"#....",  //
                     "#..t.",  //
                     "#...."};
  struct Case {
    const char* name;
    int x, y;
    char brushColour;
  } cases[] = {
      {"on the outline", 0, 1, 'y'},
      {"on clear paper", 3, 1, 'y'},
      {"with a black brush", 2, 1, '#'},
  };
  Open(rows);
  painter->screenDpi = 1.0f;  // a fingertip narrower than a pixel: on the outline it finds no paper
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    brush->CurrentColor = AsciiColor(c.brushColour);
    painter->previousMousePosition = {-7, -7};
    platform::log::Capture log;
    Tap(ScreenOf(c.x, c.y));
    EXPECT_EQ(log.Count("Fail Color"), 1);
    EXPECT_EQ(Picture(), AsciiLines(rows));
    EXPECT_EQ(source->playCount(), 0);
    EXPECT_EQ(painter->previousMousePosition, glm::vec2(-7, -7));
  }
}

TEST_F(PainterTest, DrawOnTheEdgesFillsFromTheLastColumnAndRowAndOffThePageDoesNothing) {
  const Rows rows = {"......#...",  //
                     "......#...",  //
                     "......#..."};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    glm::vec2 position;
    Rows expected;
  } cases[] = {
      {"x = W", {10.0f, 1.5f}, {"......#yyy", "......#yyy", "......#yyy"}},
      {"y = H", {2.5f, 3.0f}, {"yyyyyy#...", "yyyyyy#...", "yyyyyy#..."}},
      {"x = W and y = H", {10.0f, 3.0f}, {"......#yyy", "......#yyy", "......#yyy"}},
      {"left of the page", {-0.01f, 1.5f}, rows},
      {"right of the page", {10.01f, 1.5f}, rows},
      {"above the page", {2.5f, 3.01f}, rows},
      {"not a number", {nan, 1.5f}, rows},
  };
  Open(rows);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->SetPixels32(AsciiTexture(rows).data());
    platform::log::Capture log;
    painter->currentMousePosition = c.position;
    painter->Draw();
    EXPECT_EQ(Picture(), AsciiLines(c.expected));
    EXPECT_FALSE(log.Contains("Fail Color"));
  }
}

TEST_F(PainterTest, FillNeverCrossesADiagonalOutlineFromEitherSide) {
  const Rows rows = {".....#",  //
                     "....#.",  //
                     "...#..",  //
                     "..#...",  //
                     ".#....",  //
                     "#....."};
  struct Case {
    const char* side;
    int x, y;
    Rows expected;
  } cases[] = {
      {"smaller x", 0, 5, {"yyyyy#", "yyyy#.", "yyy#..", "yy#...", "y#....", "#....."}},
      {"larger x", 5, 0, {".....#", "....#y", "...#yy", "..#yyy", ".#yyyy", "#yyyyy"}},
  };
  Open(rows);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    page->SetPixels32(AsciiTexture(rows).data());
    Tap(ScreenOf(c.x, c.y));
    EXPECT_EQ(Picture(), AsciiLines(c.expected));
  }
}

// A 256 page (gaps up to 2 px closed; a fingertip at 160 dpi covers 145 of its pixels): a wall 6 px wide down
// x = 100 .. 105 between two regions, and on the right a box [150, 230) x [50, 130) with lines
// 2 px wide and a gap of 2 px in its top side at x = 189 .. 190.
Texture2D WallAndBox() {
  Texture2D page(256, 256, AsciiColor32('.'));
  auto ink = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) page.SetPixel32(x, y, AsciiColor32('#'));
  };
  ink(100, 0, 106, 256);
  ink(150, 50, 230, 52);
  ink(150, 50, 152, 130);
  ink(228, 50, 230, 130);
  ink(150, 128, 189, 130);
  ink(191, 128, 230, 130);
  return page;
}

// A tap on the wall fills the side that covers most of the fingertip; with a fingertip
// narrower than the wall (a screen of 1 dpi) a tap on its middle finds no paper.
TEST_F(PainterTest, ATapOnALineFillsTheRegionCoveringMostOfTheFingertip) {
  Open(WallAndBox());
  screen->tool = PaintTool::Bucket;
  struct Case {
    int x;
    float dpi;
    bool fillsLeft, fillsRight;
  } cases[] = {{100, 160, true, false}, {105, 160, false, true}, {102, 160, true, false},
               {103, 160, false, true}, {102, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    painter->screenDpi = c.dpi;
    page->SetPixels32(WallAndBox().data());
    platform::log::Capture log;
    Tap(ScreenOf(c.x, 220));
    EXPECT_EQ(page->GetPixel32(50, 200) == AsciiColor32('y'), c.fillsLeft);
    EXPECT_EQ(page->GetPixel32(240, 200) == AsciiColor32('y'), c.fillsRight);
    EXPECT_EQ(page->GetPixel32(c.x, 220), AsciiColor32('#'));  // the line itself stays
    EXPECT_EQ(log.Count("Fail Color"), c.fillsLeft || c.fillsRight ? 0 : 1);
  }
}

TEST_F(PainterTest, AFillDoesNotRunThroughASmallGapUnlessAParentTurnsGapClosingOff) {
  Open(WallAndBox());
  screen->tool = PaintTool::Bucket;
  for (bool closeGaps : {true, false}) {
    SCOPED_TRACE(closeGaps ? "closing gaps (the default)" : "not closing gaps");
    if (!closeGaps) app::ParentSettings::SetCloseGaps(false);
    EXPECT_EQ(store.GetInt("Parent/CloseGaps", -1), closeGaps ? -1 : 0);
    page->SetPixels32(WallAndBox().data());
    Tap(ScreenOf(190, 90));
    EXPECT_EQ(page->GetPixel32(190, 90), AsciiColor32('y'));
    EXPECT_EQ(page->GetPixel32(190, 133), AsciiColor32(closeGaps ? '.' : 'y')) << "just past the gap";
    EXPECT_EQ(page->GetPixel32(240, 200), AsciiColor32(closeGaps ? '.' : 'y')) << "beyond the gap";
    EXPECT_EQ(page->GetPixel32(50, 200), AsciiColor32('.')) << "beyond the wall";
  }
}

TEST_F(PainterTest, WithStayInsideAStrokePaintsOnlyTheRegionItBeganIn) {
  Open(WallAndBox());
  screen->tool = PaintTool::PaintBrush;
  screen->lineWidth = 3;
  brush->CurrentColor = AsciiColor('r');
  auto stroke = [&](std::vector<glm::vec2> points) {
    page->SetPixels32(WallAndBox().data());
    Down(ScreenOf(static_cast<int>(points[0].x), static_cast<int>(points[0].y)));
    for (glm::vec2 p : points) MoveTo(ScreenOf(static_cast<int>(p.x), static_cast<int>(p.y)));
    Up(ScreenOf(static_cast<int>(points.back().x), static_cast<int>(points.back().y)));
  };
  const char r = 'r', o = '.';
  for (bool inside : {false, true}) {
    SCOPED_TRACE(inside ? "staying inside" : "anywhere (the default)");
    app::ParentSettings::SetStayInside(inside);
    // Out of the box across its right side, and on over the wall from the right.
    stroke({{200, 90}, {245, 90}});
    EXPECT_EQ(page->GetPixel32(200, 90), AsciiColor32(r));
    EXPECT_EQ(page->GetPixel32(240, 90), AsciiColor32(inside ? o : r));
    stroke({{120, 200}, {80, 200}});
    EXPECT_EQ(page->GetPixel32(120, 200), AsciiColor32(r));
    EXPECT_EQ(page->GetPixel32(90, 200), AsciiColor32(inside ? o : r));
    // Up through the gap at the top of the box: the region is the box with its gap closed.
    stroke({{190, 110}, {190, 150}});
    EXPECT_EQ(page->GetPixel32(190, 110), AsciiColor32(r));
    EXPECT_EQ(page->GetPixel32(190, 140), AsciiColor32(inside ? o : r));
    // The eraser too stays inside.
    screen->tool = PaintTool::Eraser;
    page->SetPixels32(std::vector<Color32>(256 * 256, AsciiColor32('y')));
    Down(ScreenOf(200, 90));
    MoveTo(ScreenOf(245, 90));
    Up(ScreenOf(245, 90));
    EXPECT_EQ(page->GetPixel32(200, 90), AsciiColor32('.'));
    EXPECT_EQ(page->GetPixel32(240, 90), AsciiColor32(inside ? 'y' : '.'));
    screen->tool = PaintTool::PaintBrush;
  }
}

// ---- strokes --------------------------------------------------------------------------

TEST_F(PainterTest, StrokesPaintAroundTheSegmentButNeverOutlineOrClearPixels) {
  // The dark grey of the second row from the bottom is an outline pixel that start-up makes
  // opaque black; the one painted above it afterwards is only a colour.
  Open(Rows{"....#.....",  //
            "..t.#.....",  //
            ".t..#.....",  //
            "....#..k..",  //
            "....#....."});
  page->SetPixel32(7, 2, AsciiColor32('k'));
  painter->PaintLine({1, 2}, {8, 2}, 1, AsciiColor('r'));
  EXPECT_EQ(Picture(), AsciiLines({"....#.....",  //
                                   "..t.#.....",  //
                                   "rtrr#rrrr.",  //
                                   "rrrr#rr#r.",  //
                                   "....#....."}));
}

TEST_F(PainterTest, DragsWithTheBrushAndEraserPaintStrokesFromThePressAndOtherToolsDoNot) {
  // The brush paints its colour on the white page; the eraser brings the white page back
  // from under a yellow one; a drag with the zoom tool leaves the page alone.
  struct Case {
    PaintTool tool;
    char page, stroke;
  } cases[] = {
      {PaintTool::PaintBrush, '.', 'r'},
      {PaintTool::Eraser, 'y', '.'},
      {PaintTool::Zoom, '.', '.'},
  };
  Open(Texture2D(20, 20, AsciiColor32('.')));
  brush->CurrentColor = AsciiColor('r');
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    page->SetPixels32(std::vector<Color32>(400, AsciiColor32(c.page)));
    screen->tool = c.tool;
    screen->lineWidth = 2;
    Down(ScreenOf(2, 10));
    MoveTo(ScreenOf(3, 10));  // within the drag threshold: the stroke still starts at the press
    MoveTo(ScreenOf(14, 10));
    Up(ScreenOf(14, 10));
    for (int x : {1, 2, 10, 14})  // around the press point, along the way, at the end
      EXPECT_EQ(page->GetPixel32(x, 10), AsciiColor32(c.stroke)) << x;
    EXPECT_EQ(page->GetPixel32(10, 14), AsciiColor32(c.page));  // beyond the radius
    EXPECT_EQ(page->GetPixel32(18, 10), AsciiColor32(c.page));  // beyond the end
    EXPECT_EQ(source->playCount(), 0);
  }
}

TEST_F(PainterTest, ABrushTapPaintsADotOfTheBrushRadius) {
  // A press that never moves draws one segment from the press point to itself.
  Open(Texture2D(20, 20, AsciiColor32('.')));
  screen->tool = PaintTool::PaintBrush;
  screen->lineWidth = 5;
  brush->CurrentColor = AsciiColor('r');
  Tap(ScreenOf(8, 10));

  int minX = 20, maxX = -1, minY = 20, maxY = -1;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (page->GetPixel32(x, y) == AsciiColor32('r')) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  // Ten pixels across each way around (8.5, 10.5), rounded off at the corners.
  EXPECT_EQ((RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1}), (RectInt{3, 5, 10, 10}));
  EXPECT_EQ(page->GetPixel32(8, 10), AsciiColor32('r'));
  EXPECT_EQ(page->GetPixel32(3, 5), AsciiColor32('.'));
  EXPECT_EQ(page->GetPixel32(12, 14), AsciiColor32('.'));
}

TEST_F(PainterTest, StrokesAndDiscsNearTheEdgesStayInsideThePage) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    bool disc;
    glm::vec2 from, to;
    float rad;
    RectInt block;  // what changes, and all of it takes the colour for a stroke
  } cases[] = {
      {"stroke over the lower-left corner", false, {-2, -2}, {1, 1}, 2, {0, 0, 3, 3}},
      {"stroke over the upper-right corner", false, {7, 7}, {20, 20}, 3, {4, 4, 2, 2}},
      {"dot larger than the page", false, {3, 3}, {3, 3}, 50, {0, 0, 6, 6}},
      {"stroke wholly below and left", false, {-9, -9}, {-5, -5}, 2, {}},
      {"stroke wholly above and right", false, {9, 9}, {12, 7}, 2, {}},
      {"stroke from a point that is not a number", false, {nan, nan}, {3, 3}, 2, {}},
      {"disc over the lower-left corner", true, {0, 0}, {}, 3, {0, 0, 3, 3}},
      {"disc over the upper-right corner", true, {6, 6}, {}, 2, {4, 4, 2, 2}},
      {"disc beyond the page", true, {-10, 3}, {}, 4, {}},
  };
  Open(Texture2D(6, 6, AsciiColor32('.')));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->SetPixels32(std::vector<Color32>(36, AsciiColor32('.')));
    page->Apply();
    page->TakeUploadArea();
    if (c.disc)
      painter->PaintCircle(c.from, c.rad, AsciiColor('r'), 10);
    else
      painter->PaintLine(c.from, c.to, c.rad, AsciiColor('r'));
    EXPECT_EQ(page->pendingUploadArea(), c.block);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool inside = x >= c.block.x && x < c.block.xMax() && y >= c.block.y && y < c.block.yMax();
        const Color32 pixel = page->GetPixel32(x, y);
        if (!inside) {
          EXPECT_EQ(pixel, AsciiColor32('.')) << x << "," << y;
        } else if (!c.disc) {
          EXPECT_EQ(pixel, AsciiColor32('r')) << x << "," << y;
        }
      }
  }
}

TEST_F(PainterTest, EachStrokeUploadsOnlyItsBlockAfterTheFirstShowsTheStartUpChange) {
  Texture2D blank(20, 20, AsciiColor32('.'));
  blank.data()[0] = AsciiColor32('k');  // an outline pixel start-up normalises
  Open(std::move(blank));
  EXPECT_TRUE(page->pendingUploadArea().empty());  // normalised but not yet applied

  painter->PaintLine({10, 10}, {14, 10}, 2, AsciiColor('r'));
  EXPECT_EQ(page->TakeUploadArea(), (RectInt{0, 0, 16, 12}));  // the corner and the block {8, 8, 8, 4}
  painter->PaintLine({3, 15}, {5, 15}, 1, AsciiColor('r'));
  EXPECT_EQ(page->TakeUploadArea(), (RectInt{2, 14, 4, 2}));
}

// ---- sticker --------------------------------------------------------------------------

TEST_F(PainterTest, StickerTapStampsARedDiscThatLeavesOutlineColours) {
  Open(Rows{"#.........",  //
            ".R....w...",  //
            "..#..t....",  //
            "..........",  //
            "....n.....",  //
            "..........",  //
            "......t...",  //
            ".....#....",  //
            "..........",  //
            "........#."});
  page->SetPixel32(8, 8, AsciiColor32('g'));  // a dark colour painted later
  screen->tool = PaintTool::Sticker;
  platform::log::Capture log;
  Tap(ScreenOf(5, 5));
  EXPECT_EQ(Picture(), AsciiLines({"#rrrrrrrrr",  //
                                   "rrrrrrrrgr",  //
                                   "rr#rrtrrrr",  //
                                   "rrrrrrrrrr",  //
                                   "rrrrrrrrrr",  //
                                   "rrrrrrrrrr",  //
                                   "rrrrrrtrrr",  //
                                   "rrrrr#rrrr",  //
                                   "rrrrrrrrrr",  //
                                   "rrrrrrrr#r"}));
  EXPECT_EQ(source->playCount(), 0);
  EXPECT_FALSE(log.Contains("Fail Color"));
}

TEST_F(PainterTest, StickerDiscIsFullInsideAndFadesTowardsItsRim) {
  Open(Texture2D(120, 1, AsciiColor32('.')));
  painter->PaintCircle({0, 0.5f}, 100, Color::red(), 10);
  EXPECT_EQ(page->GetPixel32(10, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(page->GetPixel32(60, 0), (Color32{255, 0, 0, 255}));
  const Color32 rim = page->GetPixel32(99, 0);  // a blend of about 0.026
  EXPECT_EQ(rim.r, 255);
  EXPECT_GE(rim.g, 245);
  EXPECT_LE(rim.g, 250);
  EXPECT_EQ(rim.g, rim.b);
  EXPECT_EQ(page->GetPixel32(100, 0), AsciiColor32('.'));
}

// ---- start-up -------------------------------------------------------------------------

TEST_F(PainterTest, StartUpMakesInkOpaqueBlackAndStoresTheBlankPageUnderClear) {
  // Ink is darker than half the paper's brightness, judged over white where a pixel is
  // see-through: half-transparent black is ink, almost clear black is paper. The soft edge of
  // the line (dark red, the greys of luma 0.6) keeps its colour.
  store.SetString("Clear", "an older page");
  Texture2D blank = AsciiTexture({"kgRm",  //
                                  "tw.n",  //
                                  "...."});
  blank.SetPixel32(0, 0, {127, 127, 127, 255});  // just below the tolerance
  blank.SetPixel32(1, 0, {0, 0, 0, 128});        // half-transparent black
  blank.SetPixel32(2, 0, {0, 0, 0, 1});          // almost clear, but not clear
  blank.Apply();
  blank.TakeUploadArea();
  Open(std::move(blank));
  app::BackgroundWork::Instance().Finish();  // the snapshot is encoded away from the frame

  EXPECT_EQ(Picture(), AsciiLines({"##Rm",  //
                                   "tw.n",  //
                                   "##?."}));
  EXPECT_EQ(page->GetPixel32(2, 0), (Color32{0, 0, 0, 1}));
  EXPECT_EQ(painter->oriPixels, page->GetPixels32());
  EXPECT_TRUE(painter->CheckPixel(3));    // white
  EXPECT_FALSE(painter->CheckPixel(0));   // made black
  EXPECT_FALSE(painter->CheckPixel(4));   // clear
  EXPECT_TRUE(painter->CheckPixel(10));   // dark red at the tolerance
  EXPECT_FALSE(painter->CheckPixel(12));  // beyond the page
  auto snapshot = app::TextureStore::ReadTextureFromStore("Clear");
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(AsciiPicture(*snapshot), Picture());
  // Not applied yet: the next Apply shows what changed.
  EXPECT_TRUE(page->pendingUploadArea().empty());
  page->Apply();
  EXPECT_EQ(page->pendingUploadArea(), (RectInt{0, 0, 2, 3}));
}

// ---- conversions and helpers ----------------------------------------------------------

TEST_F(PainterTest, ScreenPointsMapOntoTexturePixelsAndAFailedProjectionKeepsThePosition) {
  Open(Texture2D(10, 5, AsciiColor32('.')));
  struct Case {
    glm::vec2 screenPoint, expected;
  } cases[] = {
      {{400, 300}, {5, 2.5f}},    {{350, 250}, {0, 0}},      {{450, 350}, {10, 5}},
      {{375, 340}, {2.5f, 4.5f}}, {{300, 200}, {-5, -2.5f}},  // off the rect: not clamped here
  };
  for (const Case& c : cases) {
    painter->SetCurrentMousePosition({c.screenPoint, 3.0f}, nullptr);
    EXPECT_NEAR(painter->currentMousePosition.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(painter->currentMousePosition.y, c.expected.y, 1e-4f);
    EXPECT_EQ(painter->clickPoint, painter->currentMousePosition);
  }
  // Behind the point the screen is seen from, the rect cannot be hit.
  painter->transform().localPosition.z = -1000;
  painter->SetCurrentMousePosition({400, 300, 0}, nullptr);
  EXPECT_NEAR(painter->currentMousePosition.x, -5, 1e-4f);
  EXPECT_NEAR(painter->currentMousePosition.y, -2.5f, 1e-4f);
}

// The fingertip is 9 mm of the screen in page pixels: a 256 page shown 100 screen pixels wide,
// at zoom 1 and zoomed in four times, on screens of 160 and 320 dpi.
TEST_F(PainterTest, TheFingertipFollowsTheZoomAndTheScreensDensity) {
  Open(WallAndBox());
  for (float zoom : {1.0f, 4.0f})
    for (float dpi : {160.0f, 320.0f}) {
      painter->transform().localScale = {zoom, zoom, 1.0f};
      painter->screenDpi = dpi;
      painter->SetCurrentMousePosition({400, 300, 0}, nullptr);
      EXPECT_NEAR(painter->fingertip(), 9.0f / 25.4f * dpi * 2.56f / zoom, 0.01f) << "zoom " << zoom << ", " << dpi;
      // With no density of its own the painter takes the one the display reports.
      painter->screenDpi = 0.0f;
      const float reported = engine::Screen::dpi;
      engine::Screen::dpi = dpi;
      painter->SetCurrentMousePosition({400, 300, 0}, nullptr);
      engine::Screen::dpi = reported;
      EXPECT_NEAR(painter->fingertip(), 9.0f / 25.4f * dpi * 2.56f / zoom, 0.01f) << "display's " << dpi;
    }
  // A tap on the wall next to its left side: zoomed in four times on a screen of 15 dpi the
  // fingertip (3.4 page pixels) stays on the wall and finds no paper; at zoom 1 (13.5) it
  // reaches the left side first.
  screen->tool = PaintTool::Bucket;
  painter->screenDpi = 15.0f;
  for (float zoom : {4.0f, 1.0f}) {
    painter->transform().localScale = {zoom, zoom, 1.0f};
    page->SetPixels32(WallAndBox().data());
    platform::log::Capture log;
    // The screen point over texture pixel (101, 220), the page scaled round its centre.
    Tap(glm::vec2(400, 300) + (ScreenOf(101, 220) - glm::vec2(400, 300)) * zoom);
    EXPECT_EQ(log.Count("Fail Color"), zoom > 1 ? 1 : 0) << "zoom " << zoom;
    EXPECT_EQ(page->GetPixel32(50, 200) == AsciiColor32('y'), zoom == 1.0f) << "zoom " << zoom;
  }
}

TEST(PainterMathTest, GaussFalloffByDistanceOverRadius) {
  const std::pair<float, float> table[] = {{0, 0.9428f},     {0.25f, 0.7844f}, {0.5f, 0.3331f},
                                           {0.75f, 0.0536f}, {1, 0.0026f},     {1.1f, 0.0005f}};
  for (auto [ratio, falloff] : table) {
    EXPECT_NEAR(Painter::GaussFalloff(ratio * 20, 20), falloff, 1e-4f) << ratio;
    EXPECT_NEAR(Painter::GaussFalloff(ratio * 3, 3), falloff, 1e-4f) << ratio;
  }
}

TEST(PainterMathTest, NearestPointStrictStaysOnTheSegment) {
  struct Case {
    glm::vec2 start, end, point, nearest;
  } cases[] = {
      {{0, 0}, {10, 0}, {4, 3}, {4, 0}},        {{0, 0}, {10, 0}, {-4, 3}, {0, 0}},
      {{0, 0}, {10, 0}, {14, -3}, {10, 0}},     {{2, 2}, {6, 6}, {6, 2}, {4, 4}},
      {{3, 3}, {3, 3}, {8, 1}, {3, 3}},          // no length: the start
      {{3, 3}, {3.000001f, 3}, {8, 1}, {3, 3}},  // shorter than 0.00001
  };
  for (const Case& c : cases) {
    const glm::vec2 q = Painter::NearestPointStrict(c.start, c.end, c.point);
    EXPECT_NEAR(q.x, c.nearest.x, 1e-5f);
    EXPECT_NEAR(q.y, c.nearest.y, 1e-5f);
  }
  EXPECT_EQ(Painter::Sample({3, 4})[0], glm::vec2(3.5f, 4.5f));
}

}  // namespace
