// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a pen: lifting and lowering, the current colour, the pen's sound and its tool.
#include "colour/select_pen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "palette_screen.h"
#include "platform/log.h"

using namespace colourtest;

namespace {

// Checks what choosing a pen does to the row, the current colour, the sound and the tool toggles.
// The row has five pens and starts with pen 0 lifted by 30. Tests act through the event system or
// by calling a pen directly, then compare the heights of the whole row, so a pen moved by mistake
// shows up too.
class SelectPenTest : public PaletteScreen {
 protected:
  // The row built and started, pen 2 resting higher than the others.
  void SetUp() override {
    generator->GenerateBucket();
    // Set before the first frame, so that 12 is in place when the pen starts; lowering must bring
    // pen 2 back to 12, not to 0.
    Pen(2)->transform().localPosition.y = 12;
    Frame();
  }
  void Touch(int pen) {
    PointerEventData press;
    // Calls the handler directly, with no hit test and no frame, so the effects must be there as
    // soon as it returns.
    Pen(pen)->OnPointerDown(press);
  }
};

}  // namespace

TEST_F(SelectPenTest, TapLiftsThatPenAloneAndPlaysItsSound) {
  ASSERT_EQ(Heights(), (std::vector<float>{30, 0, 12, 0, 0}));
  Tap(150, 300);  // pen 1, through the event system
  EXPECT_EQ(Heights(), (std::vector<float>{0, 30, 12, 0, 0}));
  EXPECT_EQ(Current(), Color::green());
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"bucket1"}));
}

TEST_F(SelectPenTest, TouchingALiftedPenKeepsItAtRestPlusLiftAndPlaysAgain) {
  Touch(2);
  Touch(2);
  // The lift counts from the rest height, 12 + 30 = 42; adding it to the current height would give
  // 72 on the second touch.
  EXPECT_EQ(Heights(), (std::vector<float>{0, 0, 42, 0, 0}));
  EXPECT_EQ(Current(), Color::blue());
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"bucket2", "bucket2"}));
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SelectPenTest, PenWithoutSoundSelectsAndLogs) {
  Pen(1)->ColorAudio = nullptr;
  platform::log::Capture log;
  Touch(1);
  EXPECT_EQ(log.Count("No audio"), 1);
  EXPECT_EQ(Heights(), (std::vector<float>{0, 30, 12, 0, 0}));
  EXPECT_EQ(Current(), Color::green());
  EXPECT_TRUE(source->playLog().empty());
}

TEST_F(SelectPenTest, LoweringAllLeavesNoneLiftedAndWhite) {
  Touch(3);
  for (SelectPen* pen : GameObject::FindObjectsOfType<SelectPen>()) pen->test();  // as the eraser does
  EXPECT_EQ(Heights(), (std::vector<float>{0, 0, 12, 0, 0}));
  EXPECT_EQ(Current(), Color::white());
}

TEST_F(SelectPenTest, SelectThisColorLiftsToExactlyYAndLowersNothing) {
  Pen(2)->SelectThisColor();
  // Unlike a touch, this sets pen 2 to 30 itself, not 42, and pen 0 stays up beside it.
  EXPECT_EQ(Heights(), (std::vector<float>{30, 0, 30, 0, 0}));
  EXPECT_EQ(Current(), Color::blue());
  EXPECT_TRUE(source->playLog().empty());
}

TEST_F(SelectPenTest, PenBringsBackItsToolWithoutRebuildingTheRow) {
  // The scene binds each tool toggle to the generator, as the tool buttons do.
  std::vector<std::string> switched;
  bucketTool->onValueChanged.AddListener([&](bool on) {
    switched.push_back(std::string("Bucket ") + (on ? "on" : "off"));
    if (on) generator->GenerateBucket();
  });
  brushTool->onValueChanged.AddListener([&](bool on) {
    switched.push_back(std::string("Brush ") + (on ? "on" : "off"));
    if (on) generator->GenerateBrush();
  });

  for (const char* tool : {"Bucket", "Brush"}) {
    SCOPED_TRACE(tool);
    // The listeners write to this list by reference; emptied here, it holds only the changes of
    // the current tool.
    switched.clear();
    if (std::string(tool) == "Brush") {
      generator->GenerateBrush();
      Frame();
    }
    std::vector<SelectPen*> pens = Pens();
    std::vector<Ref<SelectPen>> row(pens.begin(), pens.end());
    Touch(1);
    Touch(0);  // the toggle is on now: no second change
    // Lets removals that wait for the end of a frame happen, so that the references in row would
    // read as empty after a rebuild.
    Frame();
    EXPECT_EQ(switched, std::vector<std::string>{std::string(tool) + " on"});
    EXPECT_EQ(Pen(0)->gameObject().tag, tool);
    for (auto& pen : row) EXPECT_TRUE(pen) << "the row was rebuilt";
    EXPECT_EQ(Heights()[0], 30);
  }
}

TEST_F(SelectPenTest, MissingToolToggleIsReportedAndThePenStillSelects) {
  // Removed at once, without waiting for a frame, so the pen's lookup by name already fails in the
  // touch below.
  DestroyImmediate(&bucketTool->gameObject());
  platform::log::Capture log;
  Touch(4);
  EXPECT_TRUE(log.Contains(platform::log::Level::Warning, "SelectPen: no toggle named Bucket in the scene"));
  EXPECT_EQ(Current(), Color::gray());
  EXPECT_EQ(Heights()[4], 30);
}
