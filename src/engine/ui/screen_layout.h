// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ScreenLayout: the one path by which a screen follows the window. On the root canvas of a
// screen it scales the canvas (a 1280 x 800 layout on a wide window, 800 x 1280 on a tall one,
// growing along the longer side), then arranges the screen's description with the theme of the
// window's class; it does so when the scene is built and whenever the window changes size.
//
//   auto* screen = root->gameObject().AddComponent<engine::layout::ScreenLayout>();
//   screen->describe = [=](const engine::layout::Context& c) { return Column({...}).Pad(c.theme.margin); };
//   screen->Relayout();
//
// before runs first (for what the description depends on: a scaler set otherwise, objects
// shown or hidden); after runs last (for what the vocabulary does not place: a pager's pages).
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/layout.h"
#include "engine/ui/theme.h"

namespace engine::layout {

struct Context {
  const Theme& theme;
  ScreenShape shape;
  glm::vec2 size;  // the canvas's rect, in canvas units
  bool rightToLeft;
  bool tall() const { return shape.tall; }
};

class ScreenLayout : public Component {
 public:
  // The layout's size along the window's short side and long side, matched as a canvas scaler
  // with "expand" does; off leaves the canvas's scaler as it is.
  bool scaleCanvas = true;
  glm::vec2 reference{1280, 800};
  // Mirrors the layout in a language written right to left (rows then read from the right).
  bool followReading = false;
  std::function<void(const Context&)> before;
  std::function<Node(const Context&)> describe;
  std::function<void(const Context&)> after;
  // More descriptions laid out in the same canvas after the screen's: the cards and panels
  // that open over it, each described where it is made.
  void AddPart(std::function<Node(const Context&)> part) { parts_.push_back(std::move(part)); }

  void Awake() override { Follow(true); }
  void LateUpdate() override { Follow(false); }
  // Lays the screen out again now, whatever the window did.
  void Relayout() { Follow(true); }
  // The canvas units the screen is laid out in for a window of that shape.
  glm::vec2 ReferenceFor(bool tall) const { return tall ? glm::vec2(reference.y, reference.x) : reference; }

 private:
  void Follow(bool force);
  int width_ = 0, height_ = 0;
  std::vector<std::function<Node(const Context&)>> parts_;
};

}  // namespace engine::layout
