// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// UiMesh: the triangles a graphic draws, in its RectTransform's own space, with texture
// coordinates (v = 0 at the texture's bottom row) and vertex colours. The canvas batcher
// moves them to screen pixels; one mesh is reused for every graphic.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/math/rect.h"

namespace engine {

struct UiVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  Color color = Color::white();
};

class UiMesh {
 public:
  std::vector<UiVertex> vertices;
  std::vector<int> indices;  // three per triangle, into vertices

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  // Two triangles covering area, mapping uv's corners onto its corners.
  void AddQuad(const Rect& area, const Rect& uv, const Color& color) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back({{area.xMin(), area.yMin(), 0}, {uv.xMin(), uv.yMin()}, color});
    vertices.push_back({{area.xMin(), area.yMax(), 0}, {uv.xMin(), uv.yMax()}, color});
    vertices.push_back({{area.xMax(), area.yMax(), 0}, {uv.xMax(), uv.yMax()}, color});
    vertices.push_back({{area.xMax(), area.yMin(), 0}, {uv.xMax(), uv.yMin()}, color});
    for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(base + i);
  }
};

}  // namespace engine
