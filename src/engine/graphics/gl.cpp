// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/graphics/gl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/render_texture.h"

namespace engine {

namespace {

// Draws coloured lines into the pixels of a render target on the CPU. Vertex3 transforms each
// point and pairs it with the one before; DrawLine turns a pair into runs of pixels, and Span
// colours each run through the current pass or from the vertex colour. One shared State carries
// matrix, colour, pass and batch between calls. Vertices count only between Begin and End, and End
// reports the changed area to the texture.
struct Vertex {
  glm::vec2 p{0.0f};  // target pixels
  engine::Color c;
};

struct State {
  glm::mat4 matrix{1.0f};
  std::vector<glm::mat4> stack;
  engine::Color colour = engine::Color::white();
  // Outlives the batch: End leaves it in place, so it colours later batches until UsePass replaces
  // it.
  std::unique_ptr<ShaderPass> pass;
  // Between Begin and End: the target held for the whole batch and what was drawn on it.
  RenderTexturePtr target;
  int mode = 0;
  bool havePending = false;
  Vertex pending;
  RectInt changed;
};

State& state() {
  static State s;
  return s;
}

// Hands one run of covered pixels of a row to the pass (or writes the vertex colour).
void Span(State& s, Texture2D& t, int x0, int x1, int y, const engine::Color& c, const engine::Color& step) {
  // Points at column x0, not at the row's start, so pixels are indexed by x - x0.
  Color32* dst = t.data().data() + static_cast<std::size_t>(y) * t.width() + x0;
  if (s.pass) {
    s.pass->Shade({x0, x1, y, dst, c, step});
  } else {
    engine::Color col = c;
    for (int x = x0; x < x1; ++x, col = col + step) dst[x - x0] = Color32(col);
  }
  s.changed = RectInt::Union(s.changed, {x0, y, x1 - x0, 1});
}

// The rule is in the header: walk the longer axis, strictly between the end cells.
void DrawLine(State& s, Vertex a, Vertex b) {
  Texture2D& t = *s.target->texture();
  const int w = t.width(), h = t.height();
  const float dx = b.p.x - a.p.x, dy = b.p.y - a.p.y;
  // A zero-length line would divide by zero below, and non-finite values cannot be converted to
  // whole cells.
  if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) return;
  const bool alongX = std::fabs(dx) >= std::fabs(dy);
  // Ordering the ends makes span positive; each colour travels with its vertex.
  if (alongX ? dx < 0 : dy < 0) std::swap(a, b);
  const float from = alongX ? a.p.x : a.p.y, to = alongX ? b.p.x : b.p.y;
  const float span = to - from;
  const engine::Color step = (b.c + a.c * -1.0f) * (1.0f / span);
  const int limit = alongX ? w : h;
  // The + 1 here and the - 1 below drop the end cells: from 2.5 to 6.5 covers cells 3 to 5.
  // Clamping to the target also bounds the loop for very long lines.
  const long long first = std::max(static_cast<long long>(std::floor(from)) + 1, 0LL);
  const long long last = std::min(static_cast<long long>(std::floor(to)) - 1, static_cast<long long>(limit) - 1);
  if (first > last) return;
  auto colourAt = [&](long long cell) { return a.c + step * (static_cast<float>(cell) + 0.5f - from); };

  if (alongX && dy == 0) {  // level lines are the common case: one span
    // Height 3.5 gives row 3, while exactly 3 gives row 2.
    const long long row = static_cast<long long>(std::ceil(a.p.y)) - 1;
    if (row >= 0 && row < h) Span(s, t, static_cast<int>(first), static_cast<int>(last) + 1, static_cast<int>(row), colourAt(first), step);
    return;
  }
  const float slope = alongX ? dy / dx : dx / dy;
  const float across0 = alongX ? a.p.y : a.p.x;
  const int acrossLimit = alongX ? h : w;
  // The runs below are one pixel long, so their colour step is zero and colourAt supplies each
  // colour afresh.
  const engine::Color none;
  for (long long cell = first; cell <= last; ++cell) {
    const float across = across0 + slope * (static_cast<float>(cell) + 0.5f - from);
    const long long k = static_cast<long long>(std::ceil(across)) - 1;
    if (k < 0 || k >= acrossLimit) continue;
    if (alongX)
      Span(s, t, static_cast<int>(cell), static_cast<int>(cell) + 1, static_cast<int>(k), colourAt(cell), none);
    else
      Span(s, t, static_cast<int>(k), static_cast<int>(k) + 1, static_cast<int>(cell), colourAt(cell), none);
  }
}

}  // namespace

void GL::PushMatrix() { state().stack.push_back(state().matrix); }

void GL::PopMatrix() {
  State& s = state();
  if (s.stack.empty()) return;
  s.matrix = s.stack.back();
  s.stack.pop_back();
}

void GL::LoadIdentity() { state().matrix = glm::mat4(1.0f); }

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) {
  State& s = state();
  RenderTexturePtr target = RenderTexture::active();
  const float w = target ? static_cast<float>(target->width()) : right - left;
  const float h = target ? static_cast<float>(target->height()) : top - bottom;
  // A box without width or height has no scale; the current matrix stays.
  if (right == left || top == bottom) return;
  glm::mat4 m(1.0f);
  // Scales the box to the target and shifts its corner to 0: for left 0, right 2 on a 256-pixel
  // target the scale is 128, so x = 1 lands at 128.
  m[0][0] = w / (right - left);
  m[1][1] = h / (top - bottom);
  m[3][0] = -left * m[0][0];
  m[3][1] = -bottom * m[1][1];
  s.matrix = m;
}

const glm::mat4& GL::matrix() { return state().matrix; }

void GL::Begin(int mode) {
  State& s = state();
  s.mode = mode;
  s.havePending = false;
  // Held until End, so a change of active target in mid-batch does not redirect the lines.
  s.target = RenderTexture::active();
  s.changed = {};
}

void GL::End() {
  State& s = state();
  if (s.target && !s.changed.empty()) s.target->texture()->MarkChanged(s.changed);
  s.target = nullptr;
  s.mode = 0;
  s.havePending = false;
}

void GL::Color(const engine::Color& c) { state().colour = c; }

void GL::Vertex3(float x, float y, float z) {
  State& s = state();
  if (s.mode != LINES) return;
  // Only x and y of the target are needed: two rows of the matrix.
  const glm::mat4& m = s.matrix;
  // Matrix and colour are applied now; later changes affect only later vertices.
  Vertex v{{m[0][0] * x + m[1][0] * y + m[2][0] * z + m[3][0], m[0][1] * x + m[1][1] * y + m[2][1] * z + m[3][1]},
           s.colour};
  if (!s.havePending) {
    s.pending = v;
    s.havePending = true;
    return;
  }
  // Vertices pair up separately, so four make two lines, not a strip. End drops one left over.
  s.havePending = false;
  if (s.target) DrawLine(s, s.pending, v);
}

void GL::UsePass(std::unique_ptr<ShaderPass> pass) { state().pass = std::move(pass); }

}  // namespace engine
