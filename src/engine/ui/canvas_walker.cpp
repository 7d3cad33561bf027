// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/canvas_walker.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// Walks one draw unit depth first, deriving each object's matrix, rect, group state and clip from
// its parent's and handing enabled graphics to Visit, parents before children. Walk sets the
// camera and scale and gathers what lies above the unit, then WalkObject recurses. ToScreen and
// ScreenBounds rely on that camera, so they are meaningful only once Walk has set it. KindOf
// remembers what each component type is, which lets the loops use static casts.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rects that do not meet give an empty one, not a negative size: spans 0 to 10 and 20 to 30
  // become 20 to 20.
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}
}  // namespace

glm::vec2 CanvasWalker::ToScreen(const glm::vec3& world) const {
  if (!camera_) return {world.x, world.y};
  return glm::vec2(camera_->WorldToScreenPoint(world));
}

Rect CanvasWalker::ScreenBounds(const glm::mat4& world, const Rect& r) const {
  glm::vec2 lo{0}, hi{0};
  const glm::vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  // All four corners are needed because a rotated rect can have its extremes at any of them. The
  // first corner seeds both bounds; otherwise the screen origin would be included.
  for (int i = 0; i < 4; ++i) {
    glm::vec2 p = ToScreen(glm::vec3(world * glm::vec4(corners[i], 0, 1)));
    lo = i == 0 ? p : glm::min(lo, p);
    hi = i == 0 ? p : glm::max(hi, p);
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

void CanvasWalker::Walk(Canvas& unit) {
  camera_ = unit.renderCamera();
  Canvas* root = unit.rootCanvas();
  scaleFactor_ = root->scaleFactor > 0 ? root->scaleFactor : 1.0f;
  // What lies above the unit: placement, the parent's rect and canvas groups. Masks do not
  // reach into a canvas that draws on its own.
  State above;
  GameObject& g = unit.gameObject();
  Transform* parent = g.transform().parent();
  // This stops at the parent because WalkObject multiplies in the unit's own local matrix;
  // starting from the unit's matrix would apply it twice.
  above.world = parent ? parent->localToWorldMatrix() : glm::mat4(1.0f);
  if (auto* prt = dynamic_cast<RectTransform*>(parent)) above.rect = prt->rect();
  if (GameObject* p = g.parent()) above.group = CanvasGroup::Resolve(*p);
  // The flag keeps an overriding canvas from being skipped as a separate unit when it is the one
  // being walked.
  WalkObject(g, above, true);
}

std::uint8_t KindOf(const Component& c) {
  // A few recent types answer without the table; the table answers without a cast.
  struct Seen {
    const std::type_info* type = nullptr;
    std::uint8_t kind = 0;
  };
  static Seen recent[64];
  static std::unordered_map<const std::type_info*, std::uint8_t> known;
  const std::type_info* type = &typeid(c);
  // Types whose addresses lie 1024 bytes apart share a slot. The pointer check below catches that,
  // so a clash costs a table lookup and never gives a wrong kind.
  Seen& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
  if (slot.type == type) return slot.kind;
  auto it = known.find(type);
  if (it == known.end())
    it = known
             .emplace(type, static_cast<std::uint8_t>((dynamic_cast<const Canvas*>(&c) ? kCanvas : 0) |
                                                      (dynamic_cast<const CanvasGroup*>(&c) ? kGroup : 0) |
                                                      (dynamic_cast<const RectMask2D*>(&c) ? kMask : 0) |
                                                      (dynamic_cast<const Graphic*>(&c) ? kGraphic : 0) |
                                                      (dynamic_cast<const RectTransform*>(&c) ? kRect : 0)))
             .first;
  slot = {type, it->second};
  return it->second;
}

void CanvasWalker::WalkObject(GameObject& g, const State& above, bool unitRoot) {
  // Returning here leaves out the whole branch below, which is why checking only the object's own
  // active flag is enough for descendants.
  if (!g.activeSelf() || !g.alive()) return;
  const auto& comps = g.components();
  if (!unitRoot) {
    for (auto& c : comps)
      if (KindOf(*c) & kCanvas) {
        auto* canvas = static_cast<Canvas*>(c.get());
        if (canvas->alive() && canvas->enabled() && canvas->overrideSorting) return;  // a unit of its own
      }
  }
  State s;
  const Transform& t = g.transform();
  s.world = above.world * t.localMatrix();
  auto* rt = KindOf(t) & kRect ? static_cast<const RectTransform*>(&t) : nullptr;
  // Without a RectTransform the rect is empty, and children are laid out within that empty rect.
  s.rect = rt ? rt->RectWithin(above.rect) : Rect{};
  s.group = above.group;
  s.clipped = above.clipped;
  s.clip = above.clip;
  // Groups and masks are settled in a pass of their own, so they affect this object's graphics
  // even when listed after them.
  for (auto& c : comps) {
    if (!c->alive() || !c->enabled()) continue;
    const std::uint8_t kind = KindOf(*c);
    if (kind & kGroup) {
      static_cast<CanvasGroup*>(c.get())->Apply(s.group);
    } else if (rt && (kind & kMask)) {
      Rect bounds = ScreenBounds(s.world, s.rect);
      s.clip = s.clipped ? Intersect(s.clip, bounds) : bounds;
      s.clipped = true;
    }
  }
  if (rt) {
    for (std::size_t i = 0; i < comps.size(); ++i) {
      if (!(KindOf(*comps[i]) & kGraphic)) continue;
      auto* graphic = static_cast<Graphic*>(comps[i].get());
      // The visit holds references to this call's state, so Visit must copy whatever it wants to
      // keep.
      if (graphic->alive() && graphic->enabled()) Visit({*graphic, s.world, s.rect, s.group, s.clipped, s.clip});
    }
  }
  const auto& kids = g.children();
  // Each child starts from the same finished state, so a mask or group on one sibling does not
  // reach the next.
  for (std::size_t i = 0; i < kids.size(); ++i) WalkObject(*kids[i], s, false);
}

}  // namespace engine::ui
