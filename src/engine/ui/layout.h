// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The layout vocabulary: a screen is described as a tree of rows, columns and stacks holding
// its objects, with margins, gaps, alignment and sizes taken from the theme's named measures,
// and arranged again (by ScreenLayout) whenever the window changes shape. A description:
//
//   namespace ly = engine::layout;   // (scenes have a Row of their own)
//   return ly::Column({ly::Item(title).Height(ly::Fixed(320)),
//                      ly::Spacer(),
//                      ly::Item(panel).Height(ly::Fixed(t.key + 2 * t.gap)).Content(
//                          ly::Row({ly::Item(sound).Square(t.key), ly::Item(privacy).Square(t.key)}).Gap(t.gap))})
//       .Pad(t.margin);
//
// Along a row (left to right) or a column (top to bottom) a child takes a fixed length, a
// fraction of the room (Part), its content's own length (Fit) or a share of what is left
// (Grow; a child with no length grows with weight 1). Across it a child fills its slot unless
// it has a length, and then sits where its Align puts it. A stack places every child in the
// same room, each by its own lengths and alignment. An Item binds an object: it is placed
// inside the nearest bound node above it, which must be its parent object (or the container
// handed to Apply), and its content is laid out inside its own rect. Nodes without an object
// only divide room. Shift nudges a placed rect without moving the others.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/math/rect.h"

namespace engine {
class RectTransform;
}

namespace engine::layout {

struct Length {
  enum class Kind { Auto, Fixed, Part, Fit, Grow };
  Kind kind = Kind::Auto;
  float value = 0;
};
inline Length Fixed(float units) { return {Length::Kind::Fixed, units}; }
inline Length Part(float fraction) { return {Length::Kind::Part, fraction}; }
inline Length Fit() { return {Length::Kind::Fit, 0}; }
inline Length Grow(float weight = 1) { return {Length::Kind::Grow, weight}; }

// Start is the left or the top; in a layout arranged right to left, horizontal Start is the
// right.
enum class Align { Start, Center, End };

struct Margins {
  float left = 0, top = 0, right = 0, bottom = 0;
};

class Node {
 public:
  enum class Kind { Item, Row, Column, Stack, Spacer };

  Node();
  Node(Kind kind, RectTransform* object = nullptr);
  // Out of line, so a description does not inline a copy of every tree it builds.
  Node(const Node&);
  Node(Node&&) noexcept;
  Node& operator=(const Node&);
  Node& operator=(Node&&) noexcept;
  ~Node();

  Node& Width(Length l) { width_ = l; return *this; }
  Node& Height(Length l) { height_ = l; return *this; }
  Node& Size(Length w, Length h) { width_ = w; height_ = h; return *this; }
  Node& Size(float w, float h) { return Size(Fixed(w), Fixed(h)); }
  Node& Square(float side) { return Size(side, side); }
  // Room kept clear inside the node's edges, before its children.
  Node& Pad(float all) { pad_ = {all, all, all, all}; return *this; }
  Node& Pad(float horizontal, float vertical) { pad_ = {horizontal, vertical, horizontal, vertical}; return *this; }
  Node& Pad(Margins m) { pad_ = m; return *this; }
  // Room between the children of a row or a column.
  Node& Gap(float g) { gap_ = g; return *this; }
  // Where this node sits in its slot when it is smaller than the slot.
  Node& Align(layout::Align horizontal, layout::Align vertical) { alignX_ = horizontal; alignY_ = vertical; return *this; }
  // Where the children of a row or a column sit along it when they leave room over.
  Node& Justify(layout::Align a) { justify_ = a; return *this; }
  Node& Shift(glm::vec2 by) { shift_ = by; return *this; }
  // A node left out takes no room and places nothing (its object is left as it was).
  Node& Visible(bool on) { visible_ = on; return *this; }
  // Keeps this part left to right in a layout arranged right to left (a picture, a slider).
  Node& KeepDirection() { keepDirection_ = true; return *this; }
  // A name for the node's rect in Arrange's results (an Item's object name otherwise).
  Node& Name(const char* n) { name_ = n; return *this; }
  // Children: for a row, column or stack; for an item, what is laid out inside it.
  Node& Add(Node child);
  Node& Content(Node child);

  Kind kind() const { return kind_; }
  RectTransform* object() const { return object_; }
  const char* name() const { return name_; }
  const std::vector<Node>& children() const { return children_; }

 private:
  friend class Arranger;
  friend Node Spacer(Length length);
  Kind kind_ = Kind::Stack;
  RectTransform* object_ = nullptr;
  Length width_, height_;
  Length spacer_;  // a spacer's length along its row or column
  Margins pad_;
  float gap_ = 0;
  layout::Align alignX_ = layout::Align::Center, alignY_ = layout::Align::Center;
  layout::Align justify_ = layout::Align::Start;
  glm::vec2 shift_{0, 0};
  bool visible_ = true;
  bool keepDirection_ = false;
  const char* name_ = "";
  std::vector<Node> children_;
};

// An object to place; its content (children added with Add or Content) is laid out in it.
Node Item(RectTransform* object);
Node Row(std::initializer_list<Node> children = {});
Node Column(std::initializer_list<Node> children = {});
Node Stack(std::initializer_list<Node> children = {});
// Empty room along a row or a column: grows to take what is left unless given a length.
Node Spacer(Length length = Grow());
Node Row(std::vector<Node> children);
Node Column(std::vector<Node> children);
Node Stack(std::vector<Node> children);

// Where a node came to be: rect in the area's space, local in its bound parent's (origin at
// the parent's bottom-left corner).
struct Placed {
  std::string name;
  RectTransform* object = nullptr;
  Rect rect, local;
};

// Lays the tree out in the area (y up, like every rect of the engine).
std::vector<Placed> Arrange(const Node& root, const Rect& area, bool rightToLeft = false);
// Arranges the tree in the container's rect and places every bound object: its anchors go to
// its parent's bottom-left corner, its size and position to what the layout gave it (its pivot
// stays, so it still scales about its own middle).
std::vector<Placed> Apply(const Node& root, RectTransform& container, bool rightToLeft = false);

// The rect named in a result, or an empty rect.
Rect Find(const std::vector<Placed>& placed, const std::string& name);

}  // namespace engine::layout
