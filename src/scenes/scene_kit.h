// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Building blocks for the authored scenes: the app's colours, soft white shapes that images
// tint, rounded images, and one-line makers for rects, labels, buttons and toggles, so each
// scene file reads top to bottom like a description of its screen.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/graphics/color.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_mesh.h"
#include "platform/i18n.h"

namespace scenes {

extern const engine::Color kCream;
extern const engine::Color kCoral;
extern const engine::Color kInk;
extern const engine::Color kTeal;
extern const engine::Color kSun;
extern const engine::Color kGrape;
extern const engine::Color kTrack;

engine::Color FromHsv(float h, float s, float v);

// Pictures of the assets folder, loaded once: icons/<name>.png and art/<name>.png.
engine::SpritePtr Icon(const std::string& name);
engine::SpritePtr Art(const std::string& name);

// A white picture with soft edges: a rounded square of the given corner radius, or a
// five-petal flower.
engine::TexturePtr SoftShape(int size, float radius, bool flower = false);
// A 64-pixel rounded square whose middle row and column can stretch.
const engine::SpritePtr& RoundedSprite();

// An image with round corners of a set size, whatever its rect's shape: the corners of the
// rounded sprite stay whole and only its middle stretches (nine quads).
class RoundedImage : public engine::Image {
 public:
  float corner = 16;  // UI units

  void PopulateMesh(engine::UiMesh& mesh, const engine::MeshContext& context) override {
    const engine::Rect& r = context.rect;
    const float c = std::min({corner, r.width * 0.5f, r.height * 0.5f});
    const float xs[4] = {r.xMin(), r.xMin() + c, r.xMax() - c, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + c, r.yMax() - c, r.yMax()};
    const float uv[4] = {0, 31.0f / 64, 33.0f / 64, 1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
          mesh.AddQuad(engine::Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                       engine::Rect::MinMax(uv[i], uv[j], uv[i + 1], uv[j + 1]), drawColor());
  }
};

engine::RectTransform* Box(const std::string& name, engine::Transform* parent, glm::vec2 anchorMin,
                           glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A rect that fills its parent, inset by the margins.
engine::RectTransform* Fill(const std::string& name, engine::Transform* parent, float left = 0, float bottom = 0,
                            float right = 0, float top = 0);
// A strip along the top of its parent, this far down and this tall.
engine::RectTransform* Row(const std::string& name, engine::Transform* parent, float top, float height);
engine::Image* Paint(engine::RectTransform* rt, const engine::Color& colour, engine::SpritePtr sprite = nullptr);
// A rounded rectangle; a corner of half the rect's side makes a circle or a pill.
engine::Image* Round(engine::RectTransform* rt, const engine::Color& colour, float corner);
engine::Text* Label(engine::Transform* parent, const std::string& text, int size, const engine::Color& colour,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft, bool bold = false);
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                           const engine::Color& colour, float from, float to);
engine::Toggle* MakeToggle(engine::Transform* parent, const std::string& name, const std::string& caption, float top,
                           engine::ToggleGroup* group);

// A place a fraction along a row from where reading starts: from the right in a language
// written right to left.
float AlongReading(float x);
// A horizontal slider runs from where reading starts; a vertical one stays as it is.
engine::Slider::Direction InReadingDirection(engine::Slider::Direction direction);

}  // namespace scenes

