// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pen row: where the pens sit, what they are called, when the row is rebuilt.
#include "colour/color_generateur.h"

#include <gtest/gtest.h>

#include <vector>

#include "palette_screen.h"
#include "platform/log.h"

using namespace colourtest;

namespace {

// Builds the row of pens for the fill and brush palettes and checks its layout, its selection and
// when it is rebuilt. GenerateBucket and GenerateBrush switch the row, and generator->isBucket
// tells which palette is shown, so asking for that one again does nothing. A switch replaces the
// pens, while each palette keeps its own choice and colour for its return. The pens are looked at
// after a frame or two, since a rebuilt row settles over frames, but the current colour changes at
// once.
class ColorGenerateurTest : public PaletteScreen {};

// Local x of each pen in the order given, so a whole row compares with one list.
std::vector<float> Xs(const std::vector<SelectPen*>& pens) {
  std::vector<float> out;
  for (SelectPen* pen : pens) out.push_back(pen->transform().localPosition.x);
  return out;
}

}  // namespace

TEST_F(ColorGenerateurTest, PensArePitchApartAcrossTheContentWidth) {
  struct Case {
    const char* what;
    int pens, pitch;
    float parentWidth;  // > 0: the content stretches across a parent of this width
    std::vector<float> xs;
    // Half the size delta: 5 pens at pitch 100 give 500 / 2 = 250.
    float contentX;
  };
  // A pen sits at -width / 2 + pitch / 2 + i * pitch, with pitch / 2 in whole units. For pitch 101
  // the first is at -151.5 + 50 = -101.5. In the last case the parent's 200 and the size delta of
  // 300 make a rect 500 wide, so the row starts at -250 + 50 = -200.
  const Case cases[] = {
      {"width follows the size delta", 5, 100, 0, {-200, -100, 0, 100, 200}, 250},
      {"odd pitch drops the half unit", 3, 101, 0, {-101.5f, -0.5f, 100.5f}, 151.5f},
      {"width is the rect's, not the size delta", 3, 100, 200, {-200, -100, 0}, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the second and third cases would count as the palette already shown, and the
    // row would keep the pens of the case before.
    generator->isBucket = false;
    palettes->listBucket.resize(static_cast<std::size_t>(c.pens));
    generator->BucketDistance = c.pitch;
    if (c.parentWidth > 0) {
      RectTransform* holder = RectTransform::Create("Holder", &canvas->transform());
      holder->SetSizeDelta({c.parentWidth, 100});
      content->SetParent(holder, false);
      // With anchors at opposite corners the size delta is added to the parent's size instead of
      // being the size itself.
      content->SetAnchors({0, 0}, {1, 1});
    }
    generator->GenerateBucket();
    Frame();
    ASSERT_EQ(Pens().size(), static_cast<std::size_t>(c.pens));
    EXPECT_EQ(Xs(Pens()), c.xs);
    EXPECT_EQ(content->sizeDelta(), glm::vec2(c.pens * c.pitch, 0));
    EXPECT_EQ(content->anchoredPosition(), glm::vec2(c.contentX, 0));
  }
}

TEST_F(ColorGenerateurTest, StartShowsTheFillPaletteWithPenZeroSelected) {
  Frame();
  Frame();
  std::vector<SelectPen*> pens = Pens();
  ASSERT_EQ(pens.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pens[i]->gameObject().name, std::to_string(i));
    EXPECT_EQ(pens[i]->gameObject().tag, "Bucket");
    EXPECT_EQ(pens[i]->color, kBucketColours[i]);
    EXPECT_EQ(pens[i]->ColorAudio, palettes->listBucket[i].ColorAudio);
  }
  EXPECT_TRUE(generator->isBucket);
  // A selected pen is lifted by 30, the others rest at 0.
  EXPECT_EQ(Heights(), (std::vector<float>{30, 0, 0, 0, 0}));
  EXPECT_EQ(Current(), Color::red());
  EXPECT_TRUE(source->playLog().empty());  // selecting pen "0" at start is silent
}

TEST_F(ColorGenerateurTest, AskingForTheShownPaletteRebuildsNothing) {
  Frame();
  Frame();
  std::vector<SelectPen*> pens = Pens();
  // The number of pens would be the same after a rebuild, so these references tell the difference:
  // they turn false once their pen is destroyed.
  std::vector<Ref<SelectPen>> before(pens.begin(), pens.end());
  generator->GenerateBucket();
  Frame();
  EXPECT_EQ(Pens().size(), 5u);
  for (auto& pen : before) EXPECT_TRUE(pen) << "a pen was rebuilt";

  generator->GenerateBrush();
  Frame();
  Frame();
  pens = Pens();
  before.assign(pens.begin(), pens.end());
  generator->GenerateBrush();
  Frame();
  EXPECT_EQ(Pens().size(), 3u);
  for (auto& pen : before) EXPECT_TRUE(pen) << "a pen was rebuilt";
}

TEST_F(ColorGenerateurTest, SwitchingPalettesRebuildsAndEachKeepsItsChoice) {
  Frame();
  Frame();
  PointerEventData press;
  // Gives the fill palette a choice other than its first pen, so its return can be told from a
  // fresh start.
  Pen(3)->OnPointerDown(press);
  generator->GenerateBrush();
  Frame();
  Frame();
  EXPECT_FALSE(generator->isBucket);
  ASSERT_EQ(Pens().size(), 3u);
  EXPECT_EQ(Pen(0)->gameObject().tag, "Brush");
  EXPECT_EQ(Xs(Pens()), (std::vector<float>{-100, 0, 100}));
  // A palette not chosen from yet starts on its first pen.
  EXPECT_EQ(Heights(), (std::vector<float>{30, 0, 0}));
  EXPECT_EQ(Current(), Color::black());

  // The brush takes a colour from the picker (no pen lifted).
  for (SelectPen* pen : Pens()) pen->test();
  const Color picked(0.2f, 0.4f, 0.6f, 1.0f);
  brush->CurrentColor = picked;
  brush->ColorSelection();

  // The bucket's row comes back with the pen it had, its colour current at once.
  generator->GenerateBucket();
  // Checked before any frame has run: the colour does not wait for the new row.
  EXPECT_EQ(Current(), kBucketColours[3]);
  Frame();
  Frame();
  ASSERT_EQ(Pens().size(), 5u);
  EXPECT_EQ(Pen(0)->gameObject().tag, "Bucket");
  EXPECT_EQ(Heights(), (std::vector<float>{0, 0, 0, 30, 0}));
  EXPECT_EQ(Current(), kBucketColours[3]);

  generator->GenerateBrush();
  Frame();
  Frame();
  // Having no pen lifted is remembered as a choice too, so the row does not fall back to its first
  // pen as it did on the first visit.
  EXPECT_EQ(Heights(), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(Current(), picked);
}

TEST_F(ColorGenerateurTest, EmptyPaletteGivesAZeroWidthRowAndKeepsTheColour) {
  // Done before the first frame, so the row is built from the empty list at start.
  palettes->listBucket.clear();
  const Color before = brush->CurrentColor;
  Frame();
  Frame();
  // An empty palette still counts as shown; with no pen to select, the colour stays as it was.
  EXPECT_TRUE(generator->isBucket);
  EXPECT_TRUE(Pens().empty());
  EXPECT_EQ(content->rect().width, 0);
  EXPECT_EQ(content->anchoredPosition(), glm::vec2(0, 0));
  EXPECT_EQ(Current(), before);
}

TEST_F(ColorGenerateurTest, MissingPaletteManagerLeavesTheRowAlone) {
  DestroyImmediate(&palettes->gameObject());
  // Capturing starts before the frame in which the row would be built, or the warning would be
  // missed.
  platform::log::Capture log;
  Frame();
  EXPECT_TRUE(
      log.Contains(platform::log::Level::Warning, "ColorGenerateur: no ColorManager, the pens cannot be built"));
  // Nothing was built, so the fill palette must not be marked as shown.
  EXPECT_FALSE(generator->isBucket);
  EXPECT_TRUE(Pens().empty());
}
