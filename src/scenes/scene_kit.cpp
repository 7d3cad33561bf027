// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scene_kit.h"

#include <map>

#include "album/content.h"
#include "engine/core/debug.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/theme.h"
#include "platform/i18n.h"

namespace scenes {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using glm::vec2;

// Builds the common pieces of a screen: colours, soft-edged shapes, rects, labels, buttons,
// toggles and cached pictures. Box and Fill place a rect under a parent, Paint and Round give it
// an image, and the larger widgets are put together from these. Text alignment, button spans and
// slider directions are mirrored when the current language reads from right to left. That is
// decided while a piece is being built, so pieces already made keep the direction they were built
// with.
const Color kCream{1.0f, 0.97f, 0.91f};
const Color kCoral{0.98f, 0.45f, 0.42f};
const Color kInk{0.24f, 0.22f, 0.33f};
const Color kTeal{0.16f, 0.66f, 0.64f};
const Color kSun{1.0f, 0.72f, 0.18f};
const Color kGrape{0.55f, 0.45f, 0.85f};
const Color kTrack{0.91f, 0.89f, 0.86f};


// Hue counts in whole turns and wraps, so 1.25 is the same as 0.25. That becomes 1.5 on the
// six-part wheel: sector 1, halfway through, which at full saturation and value gives {0.5, 1, 0}.
Color FromHsv(float h, float s, float v) {
  h = (h - std::floor(h)) * 6.0f;
  // The remainder matters when a tiny negative hue rounds up to a full turn: 6 goes back to sector
  // 0.
  const int i = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// White pictures with soft edges, tinted by the images that show them: rounded squares
// (the rounded image below stretches one apart at its middle) and a five-petal flower.
engine::TexturePtr SoftShape(int size, float radius, bool flower) {
  auto tex = std::make_shared<engine::Texture2D>(size, size);
  auto px = tex->data();
  const float c = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
      float inside;  // distance to the edge, positive inside
      if (flower) {
        // The edge swings with the angle between 0.58 and 0.98 of the half size, five times round,
        // which makes the petals. The radius argument plays no part here.
        inside = c * (0.78f + 0.2f * std::cos(5.0f * std::atan2(dy, dx))) - std::sqrt(dx * dx + dy * dy);
      } else {
        // Half the side of the straight middle part, after one pixel is kept clear at the border.
        // For size 64 and radius 30 it is 32 - 1 - 30 = 1, so the shape is nearly a circle.
        const float flat = c - 1.0f - radius;
        const float qx = std::max(std::fabs(dx) - flat, 0.0f), qy = std::max(std::fabs(dy) - flat, 0.0f);
        inside = radius - std::sqrt(qx * qx + qy * qy);
      }
      // The edge fades over one pixel: half a pixel inside is opaque, on the edge is about half,
      // half a pixel outside is clear.
      const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(inside + 0.5f, 0.0f, 1.0f) * 255));
      px[static_cast<std::size_t>(y) * size + x] = {255, 255, 255, a};
    }
  }
  tex->MarkChanged({0, 0, size, size});
  tex->Apply();
  return tex;
}

const engine::SpritePtr& RoundedSprite() {
  // Drawn on the first call and shared by every rounded image after that, so a change to this
  // sprite would show in all of them.
  static const engine::SpritePtr sprite = engine::Sprite::Create(SoftShape(64, 30));
  return sprite;
}


RectTransform* Box(const std::string& name, engine::Transform* parent, vec2 anchorMin, vec2 anchorMax, vec2 pivot,
                   vec2 position, vec2 size) {
  // Where the two anchors meet on an axis, size is the length itself; where they are apart, it is
  // added to the span between them, so 0 fills that span exactly.
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

// A rect that fills its parent, inset by the margins.
RectTransform* Fill(const std::string& name, engine::Transform* parent, float left, float bottom, float right,
                    float top) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({left, bottom});
  // The upper offset is measured from the parent's top right corner, so the insets are negated to
  // point inwards.
  rt->SetOffsetMax({-right, -top});
  return rt;
}

// A strip along the top of its parent, this far down and this tall.
RectTransform* Row(const std::string& name, engine::Transform* parent, float top, float height) {
  // Hangs from its top edge with y pointing up, hence the minus: top 40 and height 60 cover 40 to
  // 100 below the parent's top.
  return Box(name, parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, height});
}

Image* Paint(RectTransform* rt, const Color& colour, engine::SpritePtr sprite) {
  auto* image = rt->gameObject().AddComponent<Image>();
  image->color = colour;
  image->sprite = std::move(sprite);
  return image;
}

// A rounded rectangle; a corner of half the rect's side makes a circle or a pill.
Image* Round(RectTransform* rt, const Color& colour, float corner) {
  auto* image = rt->gameObject().AddComponent<RoundedImage>();
  image->color = colour;
  image->sprite = RoundedSprite();
  image->corner = corner;
  return image;
}

// In a language written right to left, a text that starts at the left starts at the right.
static TextAnchor InReadingDirection(TextAnchor a) {
  if (!platform::i18n::IsRightToLeft()) return a;
  // Relies on the anchors being numbered row by row, left to right in threes. Middle left is 3,
  // column 0, and becomes 3 - 0 + 2 = 5, middle right; the centre column stays put.
  const int i = static_cast<int>(a), column = i % 3;
  return column == 1 ? a : static_cast<TextAnchor>(i - column + (2 - column));
}

Text* Label(engine::Transform* parent, const std::string& text, int size, const Color& colour,
            TextAnchor alignment, bool bold) {
  alignment = InReadingDirection(alignment);
  RectTransform* rt = Fill("Label", parent);
  auto* label = rt->gameObject().AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = colour;
  label->alignment = alignment;
  label->bold = bold;
  label->wrap = false;
  // Touches pass through the words to the button or row behind them.
  label->raycastTarget = false;
  // A longer translation shrinks to its box rather than spill out of it.
  label->resizeTextForBestFit = true;
  // Three fifths of the wanted size, but no less than 10: 30 may shrink to 18, while 12 stops at
  // 10.
  label->resizeTextMinSize = std::max(10, size * 3 / 5);
  return label;
}

engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                           const Color& colour, float from, float to) {
  // A row of choices reads from the right in a language written right to left.
  if (platform::i18n::IsRightToLeft()) std::tie(from, to) = std::pair{1 - to, 1 - from};
  const engine::layout::Theme& t = engine::layout::Theme::Current();
  RectTransform* rt = Box(name, parent, {from, 0}, {to, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Round(rt, colour, t.keyCorner);
  Label(rt, caption, t.textBody, Color::white(), TextAnchor::MiddleCenter, true);
  return rt->gameObject().AddComponent<engine::Button>();
}

// Mirrors a fraction of the width, so 0.25 becomes 0.75; applying it twice gives the first value
// back.
float AlongReading(float x) { return platform::i18n::IsRightToLeft() ? 1 - x : x; }

engine::Slider::Direction InReadingDirection(engine::Slider::Direction direction) {
  using D = engine::Slider::Direction;
  if (!platform::i18n::IsRightToLeft()) return direction;
  if (direction == D::LeftToRight) return D::RightToLeft;
  if (direction == D::RightToLeft) return D::LeftToRight;
  // Directions other than the two horizontal ones don't depend on reading order.
  return direction;
}

engine::Toggle* MakeToggle(engine::Transform* parent, const std::string& name, const std::string& caption, float top,
                           engine::ToggleGroup* group) {
  const engine::layout::Theme& t = engine::layout::Theme::Current();
  RectTransform* row = Row(name, parent, top, t.rowHeight);
  Paint(row, Color(1, 1, 1, 0.001f));  // the whole row takes the touch
  RectTransform* box = Box("Box", row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {t.checkBox, t.checkBox});
  Round(box, kTrack, t.checkCorner);
  RectTransform* check = Box("Check", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {t.checkMark, t.checkMark});
  Image* mark = Round(check, kTeal, t.checkCorner);
  // The mark lies over the box, so it must not catch the touch meant for the toggle's row.
  mark->raycastTarget = false;
  RectTransform* text = Fill("Caption", row, t.checkCaptionInset);
  Label(text, caption, t.textBody, kInk);
  auto* toggle = row->gameObject().AddComponent<engine::Toggle>();
  toggle->graphic = mark;
  // Round added this image to the box above, so the lookup has to come after that call.
  toggle->targetGraphic = box->gameObject().GetComponent<Image>();
  toggle->SetGroup(group);
  return toggle;
}

}  // namespace scenes

namespace scenes {
namespace {
engine::SpritePtr Cached(const std::string& relative) {
  static std::map<std::string, engine::SpritePtr> cache;
  // Keyed by the resolved path, so the same relative name gets a separate entry if it resolves
  // elsewhere.
  auto& slot = cache[app::Content::Path(relative)];
  if (!slot) {
    std::string error;
    // A failed load leaves the slot null: the caller gets a null sprite, and the next request
    // tries the file again and logs again.
    slot = app::Content::LoadSprite(relative, error);
    if (!slot) engine::Debug::LogError(error);
  }
  return slot;
}
}  // namespace

engine::SpritePtr Icon(const std::string& name) { return Cached("icons/" + name + ".png"); }
engine::SpritePtr Art(const std::string& name) { return Cached("art/" + name + ".png"); }

}  // namespace scenes
