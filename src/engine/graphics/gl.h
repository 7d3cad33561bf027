// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// GL: immediate drawing into the active render target (RenderTexture::SetActive), with the
// pass of the last Material::SetPass. Vertices go through the current matrix into the
// target's pixels; LoadPixelMatrix(left, right, bottom, top) maps that box onto the whole
// target. PushMatrix and PopMatrix save and restore the matrix. Only lines are drawn:
//   GL::Begin(GL::LINES); GL::Color(c); GL::Vertex3(x0, y0, 0); GL::Vertex3(x1, y1, 0); GL::End();
// Nothing is drawn without an active target.
//
// Which pixels a line covers. Pixel (x, y) is the unit square [x, x + 1] x [y, y + 1] of the
// target. A line walks along its longer axis (x when it is at least as wide as it is tall)
// and covers one pixel in each column strictly between the columns that hold its two end
// points: the end columns themselves are left out. In each of those columns it covers the
// row that holds the line's height at the column's centre, a height on a row boundary
// counting to the row below (row ceil(h) - 1). So a line from (R, y + 1) to (L, y + 1),
// with L < R whole numbers, covers exactly the pixels L + 1 .. R - 1 of row y: the row whose
// top edge it runs along, one pixel in from each end. A line taller than it is wide does the
// same with the axes swapped (a width on a column boundary counts to the column on the left).
// The vertex colour is interpolated between the ends at each pixel's centre.
#pragma once

#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/graphics/color.h"

namespace engine {

class ShaderPass;

struct GL {
  static constexpr int LINES = 1;

  static void PushMatrix();
  static void PopMatrix();
  // Until a matrix is loaded, coordinates are the target's own pixels.
  static void LoadIdentity();
  static void LoadPixelMatrix(float left, float right, float bottom, float top);
  static const glm::mat4& matrix();

  static void Begin(int mode);
  static void End();
  // The colour of the vertices that follow.
  static void Color(const engine::Color& c);
  static void Vertex3(float x, float y, float z);

  // For Material::SetPass: the pass that colours what is drawn next (null: the vertex colour).
  static void UsePass(std::unique_ptr<ShaderPass> pass);
};

}  // namespace engine
