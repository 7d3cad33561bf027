// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

using namespace engine;
using platform::InputEventType;

namespace {

// Checks how queued platform events turn into the state that Input and Screen show for a frame. A
// test queues events through Send or Key, runs one frame with Frame, and then reads the result.
// Many expectations hold for a single frame only, such as a button going down or a touch ending,
// so the number of Frame calls between queueing and checking matters. The engine is declared
// before the input system because the latter is constructed from it.
class InputSystemTest : public ::testing::Test {
 protected:
  Engine engine;
  InputSystem input{engine};

  void Send(InputEventType type, float x = 0, float y = 0, std::int64_t finger = 0) {
    platform::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.fingerId = finger;
    input.Queue(e);
  }
  void Key(InputEventType type, KeyCode key) {
    platform::InputEvent e;
    e.type = type;
    e.key = key;
    input.Queue(e);
  }
  void Frame() { engine.Step(1.0f / 60.0f); }
};

}  // namespace

TEST_F(InputSystemTest, TouchGoesThroughItsPhasesAndIsGoneAfterEnding) {
  Send(InputEventType::FingerDown, 10, 20, 900);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // small ids, whatever the device numbers
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Send(InputEventType::FingerMove, 15, 20, 900);
  Send(InputEventType::FingerMove, 18, 24, 900);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From (10, 20) through (15, 20) to (18, 24), the steps (5, 0) and (3, 4) add up to (8, 4).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(8, 4));  // both moves of the frame
  Send(InputEventType::FingerUp, 18, 24, 900);
  Frame();
  // A lifted finger stays listed for one more frame, so that its end can be seen; the next frame
  // removes it.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  // Asking for a touch that is not there throws, so callers have to check touchCount() first.
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputSystemTest, QuickTapShowsADownFrameAndThenAnUpFrame) {
  // Down and up arrive before the same frame. Showing both at once would hide the press, so the up
  // is held back to the next frame, and the events behind it wait too.
  Send(InputEventType::MouseDown, 5, 5);
  Send(InputEventType::MouseUp, 5, 5);
  Send(InputEventType::MouseMove, 9, 9);  // waits behind the up, keeping the order
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(5, 5, 0));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(9, 9, 0));

  Send(InputEventType::FingerDown, 50, 50, 1);
  Send(InputEventType::FingerUp, 50, 50, 1);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The finger also drives the mouse, so its delayed end releases the button in that same frame.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputSystemTest, FirstFingerDrivesTheMouse) {
  Send(InputEventType::FingerDown, 10, 20, 1);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 20, 0));
  EXPECT_TRUE(Input::mouseFromTouch());
  Send(InputEventType::FingerDown, 100, 200, 2);
  Send(InputEventType::FingerMove, 110, 200, 2);
  Frame();
  EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 20, 0));  // the second finger does not
  Send(InputEventType::FingerMove, 30, 40, 1);
  Frame();
  EXPECT_EQ(Input::mousePosition(), glm::vec3(30, 40, 0));
  Send(InputEventType::FingerUp, 30, 40, 1);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The first finger has ended but is still counted in this frame, next to the second one, which
  // is still down.
  EXPECT_EQ(Input::touchCount(), 2);
  // An event from a real mouse takes the pointer over from touch.
  Send(InputEventType::MouseMove, 1, 2);
  Frame();
  EXPECT_FALSE(Input::mouseFromTouch());
}

TEST_F(InputSystemTest, PinchSpreadsTheFingersApart) {
  Send(InputEventType::FingerDown, 350, 300, 1);
  Send(InputEventType::FingerDown, 450, 300, 2);
  Frame();
  float before = glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
  // Each finger moves 50 pixels outwards, so the distance grows from 100 to 200. Both moves belong
  // to one frame, and each touch reports its own phase.
  Send(InputEventType::FingerMove, 300, 300, 1);
  Send(InputEventType::FingerMove, 500, 300, 2);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  float after = glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
  EXPECT_FLOAT_EQ(before, 100);
  EXPECT_FLOAT_EQ(after, 200);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
}

TEST_F(InputSystemTest, BackKeyReadsAsEscapeForOneFrame) {
  // One key event answers to two key codes, so code that asks for Escape also reacts to Back.
  Key(InputEventType::KeyDown, KeyCode::Back);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  // The down state lasted one frame, but the key counts as held until its up event arrives.
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Key(InputEventType::KeyUp, KeyCode::Back);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputSystemTest, ResizeSetsScreenAndOrientation) {
  struct Case {
    int w, h;
    DeviceOrientation orientation;
  } cases[] = {{1080, 1920, DeviceOrientation::Portrait},
               {1920, 1080, DeviceOrientation::LandscapeLeft},
               {800, 800, DeviceOrientation::Unknown}};
  for (const Case& c : cases) {
    platform::InputEvent e;
    e.type = InputEventType::Resize;
    e.width = c.w;
    e.height = c.h;
    input.Queue(e);
    Frame();
    EXPECT_EQ(Screen::width, c.w);
    EXPECT_EQ(Screen::height, c.h);
    EXPECT_EQ(Input::deviceOrientation(), c.orientation) << c.w << "x" << c.h;
  }
}

TEST_F(InputSystemTest, DroppedFilesAreThereForOneFrameInOrder) {
  // Both files are queued before one frame and must come out in the same order, with the spaces
  // and brackets in the path unchanged.
  for (const char* path : {"/home/a/cat.png", "/home/a/My drawing (2).jpg"}) {
    platform::InputEvent e;
    e.type = InputEventType::DropFile;
    e.path = path;
    input.Queue(e);
  }
  Frame();
  ASSERT_EQ(Input::droppedFiles().size(), 2u);
  EXPECT_EQ(Input::droppedFiles()[0], "/home/a/cat.png");
  EXPECT_EQ(Input::droppedFiles()[1], "/home/a/My drawing (2).jpg");
  // The list is emptied by the next frame, so a reader has to pick the files up in the frame they
  // arrive.
  Frame();
  EXPECT_TRUE(Input::droppedFiles().empty());
}
