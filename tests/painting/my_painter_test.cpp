// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The render-target painter on small hand-made line art shown by a 100 x 100 raw image whose
// pivot is its lower-left corner, in the middle of an 800 x 600 screen (screen x 350..450,
// y 250..350). Pointer tests go through the input and event systems as a backend's events
// would; the fill tests call the painter's operations directly.
#include "painting/my_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/gl.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_scene.h"
#include "engine/ui/raw_image.h"
#include "painting/paint_data.h"
#include "painting/paint_materials.h"
#include "support/ascii_texture.h"

using namespace engine;
using app::MyPainter;
using app::PaintData;
using app::PaintTool;
using cbtest::AsciiColor;
using cbtest::AsciiColor32;
using cbtest::AsciiLines;
using cbtest::AsciiPicture;
using cbtest::AsciiTexture;

namespace {

using Rows = std::vector<std::string_view>;

class MyPainterTest : public uitest::UiScene {
 protected:
  void Open(Texture2D lineArt) {
    art = std::make_shared<Texture2D>(std::move(lineArt));
    RectTransform* root = RectTransform::Create("Canvas");
    root->gameObject().AddComponent<Canvas>();
    RectTransform* rect = RectTransform::Create("Drawing", root);
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({-50, -50});
    auto* image = rect->gameObject().AddComponent<RawImage>();
    drawing = std::make_shared<RenderTexture>(art->width(), art->height());
    image->texture = drawing->texture();
    painter = rect->gameObject().AddComponent<MyPainter>();
    painter->original = art;
    painter->drawing = drawing;
    painter->bucketMaterial = app::MakeBucketMaterial();
    painter->brushMaterial = app::MakeSoftBrushMaterial();
    painter->color = AsciiColor('r');
    Frame();
    drawing->texture()->TakeUploadArea();
  }
  void Open(const Rows& rows) { Open(AsciiTexture(rows)); }

  // A bucket tap at drawing pixel (x, y), straight through the painter.
  void BucketAt(glm::vec2 p) {
    painter->Bucket();
    painter->currentMousePosition = p;
    painter->Draw();
  }
  std::string Picture() const { return AsciiPicture(*drawing->texture()); }
  Color32 Pixel(int x, int y) const { return drawing->texture()->GetPixel32(x, y); }

  // The screen point over the centre of drawing pixel (x, y).
  glm::vec2 ScreenOf(float x, float y) const {
    const float k = 100.0f / static_cast<float>(art->width());
    return {350.0f + (x + 0.5f) * k, 250.0f + (y + 0.5f) * k};
  }
  void Send(platform::InputEventType type, glm::vec2 p) {
    UiScene::Send(type, p.x, p.y);
    Frame();
  }

  TexturePtr art;
  RenderTexturePtr drawing;
  MyPainter* painter = nullptr;
};

// [SECTION] segment data and buttons ----------------------------------------------------------

TEST(PaintDataTest, TheBoxIsTheSegmentWidenedByTheRadiusAndClampedToTheTarget) {
  struct Case {
    const char* name;
    glm::vec2 from, to;
    float rad;
    float stX, stY, endX, endY;
  } cases[] = {
      {"inside", {30, 40}, {50, 20}, 5, 25, 15, 55, 45},
      {"clamped low", {3, 2}, {10, 1}, 5, 0, 0, 15, 7},
      {"clamped high", {95, 99}, {80, 97}, 5, 75, 92, 100, 100},
      {"a tap's box is the whole target", {60, 60}, {60, 60}, 200, 0, 0, 100, 100},
      {"wholly outside", {-50, 150}, {-40, 160}, 5, 0, 100, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintData d;
    d.SetData(c.from, c.to, c.rad, 100);
    EXPECT_EQ(d.from, c.from);
    EXPECT_EQ(d.to, c.to);
    EXPECT_EQ(d.rad, c.rad);
    EXPECT_EQ(d.stX, c.stX);
    EXPECT_EQ(d.stY, c.stY);
    EXPECT_EQ(d.endX, c.endX);
    EXPECT_EQ(d.endY, c.endY);
  }
}

TEST(MyPainterButtons, WidthStaysWithinItsLimitsAndTheToolsAndColourChange) {
  MyPainter p;
  EXPECT_EQ(p.lineWidth, 20);
  EXPECT_EQ(p.hardness, 3);
  EXPECT_EQ(p.tool, PaintTool::PaintBrush);
  EXPECT_EQ(p.color, Color::gray());
  struct Case {
    float start;
    bool bigger;
    float expected;
  } cases[] = {{200, true, 200}, {198, true, 200}, {195, true, 200}, {20, true, 25},
               {5, false, 5},    {7, false, 5},    {10, false, 5},   {20, false, 15}};
  for (const Case& c : cases) {
    p.lineWidth = c.start;
    c.bigger ? p.Bigger() : p.Smaller();
    EXPECT_EQ(p.lineWidth, c.expected) << c.start << (c.bigger ? " bigger" : " smaller");
  }
  p.Bucket();
  EXPECT_EQ(p.tool, PaintTool::Bucket);
  p.Brush();
  EXPECT_EQ(p.tool, PaintTool::PaintBrush);
  Random::InitState(3);
  p.ChangeColor();
  const Color first = p.color;
  EXPECT_EQ(first.a, 1);
  for (float v : {first.r, first.g, first.b}) EXPECT_TRUE(v >= 0 && v <= 1);
  p.ChangeColor();
  EXPECT_NE(p.color, first);
}

// [SECTION] the fill ------------------------------------------------------------------------

TEST_F(MyPainterTest, ABucketTapFillsTheLineArtRegionWhateverWasPaintedBefore) {
  Open({"......",  //
        ".####.",  //
        ".#..#.",  //
        ".#..#.",  //
        ".####.",  //
        "......"});
  BucketAt({2.5f, 2.5f});
  EXPECT_EQ(Picture(), AsciiLines({"......",  //
                                   ".####.",  //
                                   ".#rr#.",  //
                                   ".#rr#.",  //
                                   ".####.",  //
                                   "......"}));
  // Only the painted run rectangle goes to the renderer.
  EXPECT_EQ(drawing->texture()->TakeUploadArea(), (RectInt{2, 2, 2, 2}));

  // The line art decides: a second colour fills the same box again over the first.
  painter->color = AsciiColor('b');
  BucketAt({3.2f, 3.9f});
  EXPECT_EQ(Pixel(2, 2), AsciiColor32('b'));
  EXPECT_EQ(Pixel(3, 3), AsciiColor32('b'));

  // Clear puts the line art back.
  painter->Clear();
  EXPECT_EQ(Picture(), AsciiPicture(*art));
}

TEST_F(MyPainterTest, RunsStartAtTheStartPixelEvenOnLineArtAndNeverStepOntoTheBoxsLeftColumn) {
  // A tap on the line art still starts a run there: its paper neighbours fill, the line stays.
  Open({".....",  //
        ".....",  //
        "..#..",  //
        ".....",  //
        "....."});
  BucketAt({2.5f, 2.5f});
  // The whole target is the box, so column 0 is reached only as a start pixel: the leftward
  // scans stop at column 1. The right column and the bottom and top rows are painted.
  EXPECT_EQ(Picture(), AsciiLines({".rrrr",  //
                                   ".rrrr",  //
                                   ".r#rr",  //
                                   ".rrrr",  //
                                   ".rrrr"}));
  BucketAt({0.5f, 0.5f});
  EXPECT_EQ(Pixel(0, 0), AsciiColor32('r'));
  EXPECT_EQ(Pixel(0, 4), AsciiColor32('r')) << "a run from column 0 seeds the rows above in column 0";

  // A pixel is line art below 13 of 255 in every channel.
  painter->oriPixels[0] = {12, 12, 12, 255};
  EXPECT_FALSE(painter->CheckPixel(0));
  painter->oriPixels[0] = {12, 13, 0, 255};
  EXPECT_TRUE(painter->CheckPixel(0));
}

TEST_F(MyPainterTest, LinearFillDrawsItsRunAndQueuesTheColumnsBetweenItsEnds) {
  Open({"........",  //
        "........",  //
        "........",  //
        "........",  //
        "........",  //
        "........",  //
        "#.....#.",  //
        "#.....#."});
  painter->data.SetData({3, 1}, {3, 1}, 200, painter->size);
  RenderTexture::SetActive(drawing);
  GL::UsePass(nullptr);
  GL::Begin(GL::LINES);
  painter->LinearFill(3, 0);
  GL::End();
  RenderTexture::SetActive(nullptr);
  ASSERT_EQ(painter->ranges.size(), 1u);
  EXPECT_EQ(painter->ranges.front().StartX, 1);
  EXPECT_EQ(painter->ranges.front().EndX, 5);
  EXPECT_EQ(painter->ranges.front().Y, 0);
  EXPECT_EQ(Picture(), AsciiLines({"........",  //
                                   "........",  //
                                   "........",  //
                                   "........",  //
                                   "........",  //
                                   "........",  //
                                   "#.....#.",  //
                                   "#rrrrr#."}));
  for (int x = 0; x < 8; ++x) EXPECT_EQ(painter->pixelsChecked[x], x >= 1 && x <= 5) << x;
}

TEST_F(MyPainterTest, ATapOnTheFarEdgeFillsTheLastPixelsRegionNotTheNextRowsFirst) {
  Open({"..#.",  //
        "..#.",  //
        "..#.",  //
        "..#."});
  BucketAt({4.0f, 1.5f});
  EXPECT_EQ(Picture(), AsciiLines({"..#r",  //
                                   "..#r",  //
                                   "..#r",  //
                                   "..#r"}));
  BucketAt({1.5f, 4.0f});
  EXPECT_EQ(Pixel(1, 3), AsciiColor32('r'));
  // Just off the drawing nothing happens.
  const std::string before = Picture();
  BucketAt({4.01f, 1.5f});
  BucketAt({1.5f, -0.01f});
  EXPECT_EQ(Picture(), before);
}

// [SECTION] the soft brush ----------------------------------------------------------------------

TEST_F(MyPainterTest, TheBrushBandIsFullInTheMiddleSoftAtItsEdgeAndKeepsTheLineArt) {
  // White paper with a black wall at column 20; a level segment along row 10 left of it.
  Texture2D paper(32, 32, Color32(255, 255, 255, 255));
  for (int y = 0; y < 32; ++y) paper.SetPixel32(20, y, {0, 0, 0, 255});
  Open(std::move(paper));
  painter->lineWidth = 8;
  painter->previousMousePosition = {6, 10.5f};
  painter->currentMousePosition = {14, 10.5f};
  painter->Draw();

  auto redness = [&](int x, int y) { return 255 - static_cast<int>(Pixel(x, y).g); };  // 0 white, 255 red
  // Full paint over the inner two thirds of the radius (hardness 3), then a fade to nothing.
  for (int y = 10; y <= 15; ++y) EXPECT_EQ(Pixel(10, y), AsciiColor32('r')) << y;
  EXPECT_GT(redness(10, 16), redness(10, 17));
  EXPECT_GT(redness(10, 17), 0);
  EXPECT_LT(redness(10, 16), 255) << "a soft edge";
  EXPECT_EQ(redness(10, 18), 0) << "at the radius and beyond";
  EXPECT_EQ(redness(19, 16), 0) << "the end cap is round";
  // The wall stays black and the paper behind it, another region, is untouched.
  EXPECT_EQ(Pixel(20, 10), AsciiColor32('#'));
  EXPECT_EQ(Pixel(21, 10), AsciiColor32('.'));
  // Only the runs of the segment's box went to the renderer, not the whole target.
  const RectInt up = drawing->texture()->TakeUploadArea();
  EXPECT_GE(up.x, 1);
  EXPECT_LE(up.xMax(), 20);
  EXPECT_GE(up.y, 2);
  EXPECT_LE(up.yMax(), 19);

  // A harder brush makes more of the band full: the same pixel near the edge gets redder.
  const int soft = redness(10, 17);
  painter->Clear();
  painter->hardness = 12;
  painter->previousMousePosition = {6, 10.5f};
  painter->Draw();
  EXPECT_GT(redness(10, 17), soft);
}

TEST(SoftBrushWeight, FallsFromFullToNothingAcrossTheBandAsTheHardnessSays) {
  EXPECT_EQ(app::SoftBrushWeight(0, 10, 3), 1.0f);
  EXPECT_EQ(app::SoftBrushWeight(6, 10, 3), 1.0f);  // inside the inner two thirds
  EXPECT_NEAR(app::SoftBrushWeight(8.3333f, 10, 3), 0.5f, 1e-3f);
  EXPECT_EQ(app::SoftBrushWeight(10, 10, 3), 0.0f);
  EXPECT_EQ(app::SoftBrushWeight(12, 10, 3), 0.0f);
  EXPECT_NEAR(app::SoftBrushWeight(5, 10, 1), 0.5f, 1e-6f);  // hardness 1: a fade from the centre
  EXPECT_LT(app::SoftBrushWeight(8, 10, 1), app::SoftBrushWeight(8, 10, 3));
  EXPECT_LT(app::SoftBrushWeight(9, 10, 3), app::SoftBrushWeight(9, 10, 12));
}

// [SECTION] pointer -------------------------------------------------------------------------

TEST_F(MyPainterTest, PointerDownFillsWithTheBucketAndADragPaintsFromWhereTheFingerWentDown) {
  Open(Texture2D(20, 20, Color32(255, 255, 255, 255)));
  // A press with the brush paints nothing until the finger moves.
  Send(platform::InputEventType::MouseDown, ScreenOf(4, 10));
  EXPECT_EQ(Pixel(4, 10), AsciiColor32('.'));
  painter->lineWidth = 5;
  for (float x : {6.0f, 9.0f, 12.0f, 15.0f}) Send(platform::InputEventType::MouseMove, ScreenOf(x, 10));
  Send(platform::InputEventType::MouseUp, ScreenOf(15, 10));
  for (int x : {4, 5, 8, 12, 15}) EXPECT_EQ(Pixel(x, 10), AsciiColor32('r')) << x;
  EXPECT_EQ(Pixel(10, 17), AsciiColor32('.'));

  painter->Clear();
  painter->Bucket();
  painter->color = AsciiColor('b');
  Send(platform::InputEventType::MouseDown, ScreenOf(10, 10));
  EXPECT_EQ(Pixel(10, 17), AsciiColor32('b')) << "the bucket fills on the press";
  Send(platform::InputEventType::MouseUp, ScreenOf(10, 10));
  EXPECT_NEAR(painter->currentMousePosition.x, 10.5f, 1e-3f);
  EXPECT_NEAR(painter->currentMousePosition.y, 10.5f, 1e-3f);
}

}  // namespace
