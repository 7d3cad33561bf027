// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small UI scene for the toolkit's tests: an engine with input and event systems, a
// screen of known size, builders for canvases, rects and images, and pointer gestures that
// go through the input system exactly as backend events would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

using namespace engine;

class UiScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  UiScene() { Screen::SetResolution(800, 600); }

  Engine engine;
  InputSystem input{engine};
  EventSystem events{engine};

  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr) {
    RectTransform* rt = RectTransform::Create(name, parent);
    Canvas* c = rt->gameObject().AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  // A rect of the given size with its pivot at the given anchored position, anchored at the
  // parent's centre.
  RectTransform* MakeRect(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size) {
    RectTransform* rt = RectTransform::Create(name, &parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }

  Image* MakeImage(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size) {
    return MakeRect(name, parent, position, size)->gameObject().AddComponent<Image>();
  }

  void Send(platform::InputEventType type, float x = 0, float y = 0, std::int64_t finger = 0) {
    platform::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.fingerId = finger;
    input.Queue(e);
  }
  void Frame(float dt = kFrame) { engine.Step(dt); }
  void Down(float x, float y) {
    Send(platform::InputEventType::MouseDown, x, y);
    Frame();
  }
  void MoveTo(float x, float y) {
    Send(platform::InputEventType::MouseMove, x, y);
    Frame();
  }
  void Up(float x, float y) {
    Send(platform::InputEventType::MouseUp, x, y);
    Frame();
  }
  void Tap(float x, float y) {
    Down(x, y);
    Up(x, y);
  }
};

}  // namespace uitest
