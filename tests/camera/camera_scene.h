// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small colouring-screen stand-in for the camera tests: a fixed main camera, a page camera
// carrying the zoom and the drag, a screen controller, a zoom slider in its panel, and mouse
// and finger input that goes through the input system as backend events would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "camera/camera_drag.h"
#include "camera/camera_zoom.h"
#include "colouring/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace cameratest {

using platform::InputEventType;

class CameraScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Main camera: 10 units over 600 pixels.
  static constexpr float kUnitsPerPixel = 10.0f / 600.0f;

  engine::Engine engine;
  engine::InputSystem input{engine};
  engine::Camera* mainCamera = nullptr;
  engine::Camera* pageCamera = nullptr;
  app::CameraZoom* zoom = nullptr;
  app::CameraDrag* drag = nullptr;
  app::GameManager* screen = nullptr;
  engine::RectTransform* sliderPanel = nullptr;
  engine::Slider* slider = nullptr;

  CameraScene() {
    engine::Screen::SetResolution(800, 600);
    // Statics outlive a screen; leave them as a stale earlier visit might.
    app::CameraZoom::zoomInPress = app::CameraZoom::zoomOutPress = true;
    app::CameraZoom::isCameraZooming = app::CameraZoom::zoomStartedBefore = true;
    app::CameraZoom::currentOrthographicSize = app::CameraZoom::initialOrthographicSize = 99;
    app::CameraDrag::isRunning = app::CameraDrag::touchBegan = true;

    mainCamera = MakeCamera("Main Camera");
    mainCamera->gameObject().tag = "MainCamera";
    pageCamera = MakeCamera("Page Camera");
    zoom = pageCamera->gameObject().AddComponent<app::CameraZoom>();
    zoom->targetCamera = pageCamera;
    drag = pageCamera->gameObject().AddComponent<app::CameraDrag>();
    drag->targetCamera = pageCamera;
    screen = engine::GameObject::Create("GameManager")->AddComponent<app::GameManager>();

    sliderPanel = engine::RectTransform::Create("ZoomPanel");
    slider = engine::RectTransform::Create("ZoomSlider", sliderPanel)->gameObject().AddComponent<engine::Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    zoom->ZoomSlider = slider;
  }

  static engine::Camera* MakeCamera(const char* name) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform().localPosition = {0, 0, -10};
    auto* c = g->AddComponent<engine::Camera>();
    c->orthographicSize = 5;
    return c;
  }

  // Runs the start frame, then selects the zoom tool with the pointer over the page.
  void Begin() {
    Frame();
    screen->tool = app::PaintTool::Zoom;
    screen->mouseInImageArea = true;
  }

  // Sets the zoom's target and lets the page camera reach it at once.
  void ZoomTo(float size) {
    zoom->speed = 1000;
    app::CameraZoom::currentOrthographicSize = size;
    Frame();
  }

  void Frame() { engine.Step(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  void Mouse(InputEventType type, float x, float y, int button = 0) {
    platform::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    input.Queue(e);
  }
  void Finger(InputEventType type, std::int64_t id, float x, float y) {
    platform::InputEvent e;
    e.type = type;
    e.fingerId = id;
    e.x = x;
    e.y = y;
    input.Queue(e);
  }
  // Two fingers on a horizontal line through (cx, cy), d pixels apart.
  void TwoFingers(InputEventType type, float cx, float cy, float d) {
    Finger(type, 1, cx - d / 2, cy);
    Finger(type, 2, cx + d / 2, cy);
  }

  glm::vec3 pagePosition() const { return pageCamera->transform().position(); }
};

}  // namespace cameratest
