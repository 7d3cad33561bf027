// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/rotation_center.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "puzzle_screen.h"

using namespace engine;

namespace {

class RotationCenterTest : public puzzletest::PuzzleScreen {
 protected:
  glm::quat rotation() const { return puzzle->transform().rotation(); }
  void SetRotation(const glm::quat& q) { puzzle->transform().SetRotation(q); }
  static glm::quat About(glm::vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); }
};

}  // namespace

TEST_F(RotationCenterTest, CutsThePictureColumnByColumnWithoutCopyingPixels) {
  // 512 texels in 12 pieces a side: 42 texels each, so texels 504 to 511 are never shown.
  puzzle->gridSizes = {12};
  whole->sprite = pictures[0];
  puzzle->SplitImage();
  EXPECT_TRUE(Pieces().empty()) << "the pieces are made at the end of the frame";
  Frame();
  EXPECT_EQ(puzzle->gridSize, 12);
  auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 144u);
  float reach = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const Sprite& s = *pieces[k]->sprite;
    const int c = static_cast<int>(k) / 12, r = static_cast<int>(k) % 12;  // all rows of a column first
    EXPECT_EQ(s.rect, (Rect{float(c * 42), float(r * 42), 42, 42})) << "piece " << k;
    EXPECT_EQ(s.texture, pictures[0]->texture);
    EXPECT_EQ(s.pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(s.pixelsPerUnit, 97.0f);
    reach = std::max(reach, s.rect.xMax());
  }
  EXPECT_FLOAT_EQ(reach, 504.0f);
  EXPECT_FALSE(whole->gameObject().activeSelf());
  EXPECT_EQ(whole->GetComponent<SpriteMask>()->sprite, pictures[0]);
}

TEST_F(RotationCenterTest, PlacesEachPieceOverItsScreenCellAtARandomDepth) {
  // The picture fills the 1000 x 1000 screen: ten cells of 100 pixels a side.
  puzzle->gridSizes = {10};
  whole->sprite = pictures[0];
  puzzle->SplitImage();
  Frame();
  auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 100u);
  // The cluster is spun once the pieces are made; undo it to read their places.
  const glm::quat spin = rotation();
  EXPECT_LT(std::fabs(spin.w), 1.0f - 1e-4f) << "the cluster is spun";
  SetRotation(glm::quat(1, 0, 0, 0));
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const glm::vec3 p = pieces[k]->transform().position();
    const glm::vec3 screen = camera->WorldToScreenPoint(p);
    const float c = float(k / 10), r = float(k % 10);
    EXPECT_NEAR(screen.x, 50 + 100 * c, 1e-2f) << "piece " << k;
    EXPECT_NEAR(screen.y, 50 + 100 * r, 1e-2f) << "piece " << k;
    EXPECT_GE(p.z, -1.0f);
    EXPECT_LE(p.z, 1.0f);
  }
  // Control comes a frame later, the puzzle a frame after that.
  EXPECT_FALSE(puzzle->canRotate);
  Frame();
  EXPECT_TRUE(puzzle->canRotate);
  EXPECT_FALSE(puzzle->started);
  Frame();
  EXPECT_TRUE(puzzle->started);
}

TEST_F(RotationCenterTest, AFingerTurnsTheClusterAsTheMouseDoes) {
  StartPuzzle();
  const glm::quat start = About({0.6f, 0.8f, 0}, 50);
  auto fingerDrag = [&](platform::InputEventType type, float x, float y) {
    platform::InputEvent e;
    e.type = type;
    e.fingerId = 7;
    e.x = x;
    e.y = y;
    input.Queue(e);
    Frame();
  };
  SetRotation(start);
  fingerDrag(platform::InputEventType::FingerDown, 500, 500);
  EXPECT_EQ(rotation(), start);
  fingerDrag(platform::InputEventType::FingerMove, 600, 550);
  const glm::quat byFinger = rotation();
  fingerDrag(platform::InputEventType::FingerUp, 600, 550);

  SetRotation(start);
  Down(500, 500);
  MoveTo(600, 550);
  EXPECT_LT(std::fabs(glm::dot(byFinger, start)), 1.0f - 1e-6f) << "the finger turned it";
  EXPECT_NEAR(std::fabs(glm::dot(rotation(), byFinger)), 1.0f, 1e-6f);
}

TEST_F(RotationCenterTest, DraggingTurnsAboutTheRightThenTheUpAxisAndThePressFrameNeverTurns) {
  StartPuzzle();
  const glm::quat start = About({0.6f, 0.8f, 0}, 50);
  SetRotation(start);
  Down(500, 500);
  EXPECT_EQ(rotation(), start);
  MoveTo(600, 550);  // 100 right, 50 up
  // Turns of one frame: about the up axis by -speed * dx / width * smooth * dt, about the
  // right axis by speed * dy / height * smooth * dt.
  const float dt = kFrame;
  const float aboutUp = -20000.0f * 100 / 1000 * 0.5f * dt, aboutRight = 20000.0f * 50 / 1000 * 0.5f * dt;
  const glm::quat expected = About({0, 1, 0}, aboutUp) * About({1, 0, 0}, aboutRight) * start;
  EXPECT_NEAR(std::fabs(glm::dot(rotation(), expected)), 1.0f, 1e-6f);
  EXPECT_EQ(puzzle->pressedPos, glm::vec3(100, 50, 0));

  // Released, it coasts and slows down; a new press stops it dead in its own frame.
  Up();
  const glm::quat coasting = rotation();
  EXPECT_LT(std::fabs(glm::dot(coasting, expected)), 1.0f - 1e-9f);
  Frame();
  const glm::quat beforePress = rotation();
  Down(300, 300);
  EXPECT_EQ(rotation(), beforePress);
  EXPECT_EQ(puzzle->targetRotX, 0.0f);
  EXPECT_EQ(puzzle->targetRotY, 0.0f);
}

TEST_F(RotationCenterTest, UprightSolvesOnlyWhileThePointerIsHeld) {
  StartPuzzle();
  // Coasting through upright: released, so no solve.
  SetRotation(glm::quat(1, 0, 0, 0));
  puzzle->targetRotX = puzzle->targetRotY = 0;
  Frames(3);
  EXPECT_TRUE(puzzle->canRotate);
  // Held over upright (the press frame itself only takes hold): solved.
  Down(500, 500);
  EXPECT_TRUE(puzzle->canRotate);
  Frame();
  EXPECT_FALSE(puzzle->canRotate);
}

TEST_F(RotationCenterTest, ATurnAboutTheViewAxisSolvesAndSettlesUprightOnce) {
  StartPuzzle({10});
  // A picture turned in its own plane lines up already; settling stands it upright.
  SetRotation(About({0, 0, 1}, 70));
  Down(500, 500);
  Frame();
  ASSERT_FALSE(puzzle->canRotate);
  Up();
  float last = 180;
  for (int i = 0; i < 200 && puzzle->started; ++i) {
    const float angle = app::RotationCenter::Angle(rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_LE(angle, last);
    last = angle;
    Frame();
  }
  EXPECT_FALSE(puzzle->started);
  EXPECT_EQ(rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(puzzle->transform().childCount(), 1) << "only the whole picture is left";
  EXPECT_TRUE(whole->gameObject().activeSelf());
  EXPECT_EQ(bump->GetCurrentStateName(), "Bump");
  EXPECT_EQ(solvedSound->playCount(), 1) << "the controller heard of the solve once";
  Frames(5);
  EXPECT_EQ(solvedSound->playCount(), 1);
}

TEST_F(RotationCenterTest, SettlingRemovesAFixedPartOfTheTurnEachFrame) {
  StartPuzzle();
  puzzle->canRotate = false;
  SetRotation(About({0, 0, 1}, 40));
  Frame();
  // Slerp by 0.2 of the way: 32 degrees left, whatever the frame's length.
  EXPECT_NEAR(app::RotationCenter::Angle(rotation(), glm::quat(1, 0, 0, 0)), 32.0f, 1e-3f);
  Frame(0.1f);
  EXPECT_NEAR(app::RotationCenter::Angle(rotation(), glm::quat(1, 0, 0, 0)), 25.6f, 1e-3f);
}

TEST_F(RotationCenterTest, LeavingDuringTheSplitMakesNoPiecesAfterwards) {
  puzzle->gridSizes = {10};
  whole->sprite = pictures[0];
  puzzle->SplitImage();
  puzzle->DestroyParts();
  Frames(5);
  EXPECT_TRUE(Pieces().empty());
  EXPECT_FALSE(puzzle->started);
  EXPECT_FALSE(puzzle->canRotate);
  EXPECT_EQ(rotation(), glm::quat(1, 0, 0, 0));

  // Leaving after the pieces are made but before control starts: control never comes.
  puzzle->SplitImage();
  Frame();
  ASSERT_EQ(Pieces().size(), 100u);
  puzzle->DestroyParts();
  Frames(5);
  EXPECT_TRUE(Pieces().empty());
  EXPECT_FALSE(puzzle->started);
}

TEST_F(RotationCenterTest, LeavingInControlThenSplittingAgainStartsAFreshPuzzle) {
  StartPuzzle({12});
  puzzle->DestroyParts();
  EXPECT_TRUE(Pieces().empty());
  EXPECT_FALSE(puzzle->started);
  EXPECT_TRUE(puzzle->canRotate) << "leaving keeps the control flag";
  EXPECT_EQ(rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(whole->gameObject().activeSelf()) << "the whole picture stays hidden";
  Frame();  // the removed pieces go at the end of the frame

  StartPuzzle({14});
  EXPECT_EQ(puzzle->gridSize, 14);
  EXPECT_EQ(Pieces().size(), 196u);
}

TEST(RotationCenter, AngleAndLerp) {
  using app::RotationCenter;
  const glm::quat id(1, 0, 0, 0);
  EXPECT_FLOAT_EQ(RotationCenter::Angle(id, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))), 30.0f);
  EXPECT_FLOAT_EQ(RotationCenter::Angle(id, -id), 0.0f);  // the same rotation
  EXPECT_FLOAT_EQ(RotationCenter::Angle(id, glm::angleAxis(glm::radians(0.01f), glm::vec3(1, 0, 0))), 0.0f);
  EXPECT_FLOAT_EQ(RotationCenter::Lerp(2, 4, 0.5f), 3.0f);
  EXPECT_FLOAT_EQ(RotationCenter::Lerp(2, 4, 3.0f), 4.0f);
  EXPECT_FLOAT_EQ(RotationCenter::Lerp(2, 4, -1.0f), 2.0f);
}
