// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::layout {

// Turns a tree of nodes into rectangles, and can write them to the RectTransforms the nodes name.
// Arrange sizes the root within the area, then Arranger::Place records a node and goes down into
// its children through PlaceChild. Natural measures a subtree wherever a node is sized by its
// content. Coordinates run upward from the lower left, so rows fill from the left and columns from
// the top down. Apply runs the same arrangement over a container and uses each result's local
// rect, while Find looks up a result's rect by name.
Node::Node() = default;
Node::Node(Kind kind, RectTransform* object) : kind_(kind), object_(object) {}
Node::Node(const Node&) = default;
Node::Node(Node&&) noexcept = default;
Node& Node::operator=(const Node&) = default;
Node& Node::operator=(Node&&) noexcept = default;
Node::~Node() = default;
Node& Node::Add(Node child) {
  children_.push_back(std::move(child));
  return *this;
}
Node& Node::Content(Node child) { return Add(std::move(child)); }

Node Item(RectTransform* object) { return Node(Node::Kind::Item, object); }
Node Spacer(Length length) {
  Node n(Node::Kind::Spacer);
  n.spacer_ = length;
  return n;
}

namespace {
Node WithChildren(Node::Kind kind, std::vector<Node> children) {
  Node n(kind);
  for (Node& c : children) n.Add(std::move(c));
  return n;
}
}  // namespace

// The elements of an initializer list are const and get copied here; the overloads taking a vector
// move their nodes instead.
Node Row(std::initializer_list<Node> children) { return WithChildren(Node::Kind::Row, children); }
Node Column(std::initializer_list<Node> children) { return WithChildren(Node::Kind::Column, children); }
Node Stack(std::initializer_list<Node> children) { return WithChildren(Node::Kind::Stack, children); }
Node Row(std::vector<Node> children) { return WithChildren(Node::Kind::Row, std::move(children)); }
Node Column(std::vector<Node> children) { return WithChildren(Node::Kind::Column, std::move(children)); }
Node Stack(std::vector<Node> children) { return WithChildren(Node::Kind::Stack, std::move(children)); }

class Arranger {
 public:
  // A child's length along a row (or else a column): a spacer's own length unless set.
  static const Length& Along(const Node& c, bool row) {
    const Length& l = row ? c.width_ : c.height_;
    // An explicit width or height on a spacer wins over the length it was made with.
    return c.kind_ == Node::Kind::Spacer && l.kind == Length::Kind::Auto ? c.spacer_ : l;
  }

  explicit Arranger(bool rightToLeft) : rightToLeft_(rightToLeft) {}

  void Root(const Node& n, const Rect& area) {
    const glm::vec2 natural = Natural(n);
    const float w = Across(n.width_, area.width, natural.x), h = Across(n.height_, area.height, natural.y);
    Rect r{area.x + Offset(n.alignX_, area.width - w, false), area.y + Offset(n.alignY_, area.height - h, true), w, h};
    r = Mirrored(r, area, rightToLeft_);
    // The area is the first bound, so local rects are measured from its lower left corner until a
    // node with an object takes over.
    Place(n, r, area, rightToLeft_);
  }

  // Parents come before their children, because Place records a node before it goes down.
  std::vector<Placed> placed;

 private:
  // The length a node takes across its parent's axis (or in a stack) in room of that size.
  static float Across(const Length& l, float room, float natural) {
    switch (l.kind) {
      case Length::Kind::Fixed:
        return l.value;
      case Length::Kind::Part:
        return l.value * room;
      case Length::Kind::Fit:
        return natural;
      // Auto and Grow both fill the room here; weights matter just along a row or column.
      default:
        return room;
    }
  }
  // Where a length sits in room left over: Start is the left, or the top when vertical.
  static float Offset(Align a, float spare, bool vertical) {
    const float f = a == Align::Start ? 0.0f : a == Align::Center ? 0.5f : 1.0f;
    // The vertical case is turned over because y grows upward: with 40 to spare, Start gives 40,
    // which is the top, and End gives 0.
    return (vertical ? 1 - f : f) * spare;
  }
  static Rect Mirrored(const Rect& r, const Rect& within, bool mirror) {
    if (!mirror) return r;
    // Swaps the distances to the two sides: within 0 to 100, a rect from 10 to 30 moves to 70 to
    // 90.
    return {within.x + within.xMax() - r.xMax(), r.y, r.width, r.height};
  }

  // A node's own size when nothing stretches it: its fixed lengths, else its content and pad.
  glm::vec2 Natural(const Node& n) const {
    glm::vec2 content{0, 0};
    const bool row = n.kind_ == Node::Kind::Row, column = n.kind_ == Node::Kind::Column;
    int shown = 0;
    for (const Node& c : n.children_) {
      if (!c.visible_) continue;
      ++shown;
      const glm::vec2 nat = Natural(c);
      const Length& lw = row ? Along(c, true) : c.width_;
      const Length& lh = column ? Along(c, false) : c.height_;
      // A part of the parent's room counts as nothing, since that room may itself depend on the
      // size being measured here.
      const float w = lw.kind == Length::Kind::Part ? 0 : lw.kind == Length::Kind::Fixed ? lw.value : nat.x;
      const float h = lh.kind == Length::Kind::Part ? 0 : lh.kind == Length::Kind::Fixed ? lh.value : nat.y;
      if (row) {
        content.x += w;
        content.y = std::max(content.y, h);
      } else if (column) {
        content.y += h;
        content.x = std::max(content.x, w);
      } else {
        content = {std::max(content.x, w), std::max(content.y, h)};
      }
    }
    // Gaps lie between visible children, so hidden ones add neither length nor gap.
    if (shown > 1 && row) content.x += n.gap_ * static_cast<float>(shown - 1);
    if (shown > 1 && column) content.y += n.gap_ * static_cast<float>(shown - 1);
    // An object with nothing laid out in it is as big as it is now.
    if (n.kind_ == Node::Kind::Item && shown == 0 && n.object_) content = n.object_->rect().size();
    glm::vec2 size = content + glm::vec2(n.pad_.left + n.pad_.right, n.pad_.top + n.pad_.bottom);
    if (n.width_.kind == Length::Kind::Fixed) size.x = n.width_.value;
    if (n.height_.kind == Length::Kind::Fixed) size.y = n.height_.value;
    return size;
  }

  void Place(const Node& n, const Rect& r, const Rect& bound, bool mirror) {
    // Nodes with neither an object nor a name shape the layout but are left out of the results.
    if (n.object_ || *n.name_) {
      Placed p;
      p.name = *n.name_ ? std::string(n.name_) : n.object_->gameObject().name;
      p.object = n.object_;
      p.rect = r;
      // Measured from the nearest enclosing node that has an object, which Apply takes to be the
      // object's parent.
      p.local = {r.x - bound.x, r.y - bound.y, r.width, r.height};
      placed.push_back(std::move(p));
    }
    // Padding larger than the rect leaves an empty room, not a negative one.
    const Rect inner{r.x + n.pad_.left, r.y + n.pad_.bottom, std::max(0.0f, r.width - n.pad_.left - n.pad_.right),
                     std::max(0.0f, r.height - n.pad_.top - n.pad_.bottom)};
    const Rect childBound = n.object_ ? r : bound;
    // Affects the children, not this node, which its parent has already mirrored. Once off,
    // mirroring stays off for the whole subtree.
    const bool childMirror = mirror && !n.keepDirection_;
    std::vector<const Node*> shown;
    for (const Node& c : n.children_)
      if (c.visible_) shown.push_back(&c);
    if (shown.empty()) return;

    if (n.kind_ == Node::Kind::Row || n.kind_ == Node::Kind::Column) {
      const bool row = n.kind_ == Node::Kind::Row;
      const float room = row ? inner.width : inner.height, cross = row ? inner.height : inner.width;
      std::vector<float> lengths(shown.size(), 0), weights(shown.size(), 0);
      float used = n.gap_ * static_cast<float>(shown.size() - 1), weight = 0;
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const Node& c = *shown[i];
        const Length& l = Along(c, row);
        switch (l.kind) {
          case Length::Kind::Fixed:
            lengths[i] = l.value;
            break;
          case Length::Kind::Part:
            // A part is taken from the whole inner room, before gaps and other children are
            // subtracted.
            lengths[i] = l.value * room;
            break;
          case Length::Kind::Fit: {
            const glm::vec2 nat = Natural(c);
            lengths[i] = row ? nat.x : nat.y;
            break;
          }
          case Length::Kind::Grow:
            weights[i] = l.value;
            break;
          case Length::Kind::Auto:
            // Auto shares the spare room like a Grow of weight 1.
            weights[i] = 1;
            break;
        }
        used += lengths[i];
        weight += weights[i];
      }
      const float spare = room - used;
      // In a room of 310 with gaps of 10, children of Fixed 80, Grow 1 and Grow 2 use 100, and the
      // remaining 210 is split into 70 and 140. When the room is too small, growing children get 0
      // and the fixed ones run over.
      if (weight > 0)
        for (std::size_t i = 0; i < shown.size(); ++i) lengths[i] += std::max(0.0f, spare) * weights[i] / weight;
      // Once a child grows there is no spare room to justify. A column passes false too, because
      // along is counted from its top.
      float along = weight > 0 ? 0 : Offset(n.justify_, spare, false);
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const Node& c = *shown[i];
        const glm::vec2 nat = Natural(c);
        const float across = Across(row ? c.height_ : c.width_, cross, row ? nat.y : nat.x);
        Rect slot;
        if (row) {
          slot = {inner.x + along, inner.y + Offset(c.alignY_, cross - across, true), lengths[i], across};
        } else {
          // The rect's y is its lower edge, so the child's length is subtracted as well: with the
          // top at 100, a first child 30 high starts at 70.
          slot = {inner.x + Offset(c.alignX_, cross - across, false), inner.yMax() - along - lengths[i], across, lengths[i]};
        }
        along += lengths[i] + n.gap_;
        PlaceChild(c, slot, inner, childBound, childMirror);
      }
      return;
    }
    // A stack, or the content of an item or a space: every child in the same room.
    for (const Node* c : shown) {
      const glm::vec2 nat = Natural(*c);
      const float w = Across(c->width_, inner.width, nat.x), h = Across(c->height_, inner.height, nat.y);
      const Rect slot{inner.x + Offset(c->alignX_, inner.width - w, false),
                      inner.y + Offset(c->alignY_, inner.height - h, true), w, h};
      PlaceChild(*c, slot, inner, childBound, childMirror);
    }
  }

  void PlaceChild(const Node& c, Rect slot, const Rect& inner, const Rect& bound, bool mirror) {
    // Mirrored before shifting, with the sideways shift turned round too, so a shift towards the
    // row's end still points there from right to left.
    slot = Mirrored(slot, inner, mirror);
    slot.x += mirror ? -c.shift_.x : c.shift_.x;
    slot.y += c.shift_.y;
    Place(c, slot, bound, mirror);
  }

  bool rightToLeft_;
};

std::vector<Placed> Arrange(const Node& root, const Rect& area, bool rightToLeft) {
  Arranger a(rightToLeft);
  a.Root(root, area);
  // The move is needed because returning a member of a local object would otherwise copy the
  // vector.
  return std::move(a.placed);
}

std::vector<Placed> Apply(const Node& root, RectTransform& container, bool rightToLeft) {
  const Rect r = container.rect();
  std::vector<Placed> placed = Arrange(root, {0, 0, r.width, r.height}, rightToLeft);
  for (const Placed& p : placed) {
    RectTransform* rt = p.object;
    // Named nodes without an object have nothing to move, and the container must not be resized by
    // its own layout.
    if (!rt || rt == &container) continue;
    // With both anchors at the parent's lower left corner, the size delta is the size and
    // positions match the local rect.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(p.local.size());
    // The anchored position places the pivot, not the corner: x 10, width 40 and pivot 0.5 give
    // 30.
    rt->SetAnchoredPosition(p.local.position() + rt->pivot() * p.local.size());
  }
  return placed;
}

Rect Find(const std::vector<Placed>& placed, const std::string& name) {
  for (const Placed& p : placed)
    if (p.name == name) return p.rect;
  // An unknown name gives a default Rect. If a name occurs twice, the first in placing order is
  // returned.
  return {};
}

}  // namespace engine::layout
