// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "painting/paint_decal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"

namespace app {

namespace {

// Keeps the part of a convex polygon on the inner side of an edge (a to b, inside to the
// left as seen along the face's normal n).
std::vector<glm::vec3> ClipByEdge(const std::vector<glm::vec3>& poly, glm::vec3 a, glm::vec3 b, glm::vec3 n) {
  std::vector<glm::vec3> out;
  // The normal comes from the same triangle's winding, so this points into the triangle whichever
  // way round its corners run.
  const glm::vec3 inward = glm::cross(n, b - a);
  auto side = [&](glm::vec3 p) { return glm::dot(inward, p - a); };
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::vec3 p = poly[i], q = poly[(i + 1) % poly.size()];
    const float sp = side(p), sq = side(q);
    if (sp >= 0) out.push_back(p);
    // One end is inside and the other outside, so sp - sq is not zero. With sp = 3 and sq = -1 the
    // crossing lies 3/4 of the way to q.
    if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
  }
  return out;
}

}  // namespace

void PaintDecal::Awake() { born_ = engine::Time::time; }

void PaintDecal::Start() { Trim(); }

void PaintDecal::Update() {
  auto* mesh = GetComponent<engine::MeshRenderer>();
  if (!mesh || fadeTime <= 0) return;
  const float left = lifetime - (engine::Time::time - born_);
  // Fading moves every frame; before it, the loop wakes when the fade begins.
  if (left > fadeTime)
    engine::Engine::Current().RequestFrameAt(born_ + lifetime - fadeTime);
  else if (left > 0)
    engine::Engine::Current().RequestFrame();
  mesh->color = {paint.r, paint.g, paint.b, paint.a * std::clamp(left / fadeTime, 0.0f, 1.0f)};
}

void PaintDecal::Trim() {
  auto* mesh = GetComponent<engine::MeshRenderer>();
  if (!mesh) return;
  mesh->color = paint;
  // The surface under the decal: a short ray in along the decal's facing.
  const glm::vec3 into = transform().forward();
  const glm::vec3 centre = transform().position();
  engine::RaycastHit hit;
  // Starting 0.05 in front of the centre and reaching 0.1 finds a surface slightly before or
  // behind it. On a miss the mesh keeps the geometry it had, already tinted.
  if (!engine::Physics::Raycast({centre - into * 0.05f, into}, hit, 0.1f) || !hit.collider) return;
  auto* host = hit.collider->gameObject().GetComponent<engine::MeshRenderer>();
  if (!host || host == mesh) return;
  mesh->attachedTo = host;

  // The square in the world, cut to each of the host's triangles that lies in its plane.
  const float h = size * 0.5f;
  const std::vector<glm::vec3> square = {transform().TransformPoint({-h, -h, 0}), transform().TransformPoint({-h, h, 0}),
                                         transform().TransformPoint({h, h, 0}), transform().TransformPoint({h, -h, 0})};
  const glm::vec3 normal = -into;
  const glm::mat4 hostToWorld = host->transform().localToWorldMatrix();
  std::vector<engine::MeshRenderer::Vertex> vertices;
  std::vector<int> indices;
  for (std::size_t t = 0; t + 2 < host->indices.size(); t += 3) {
    std::array<glm::vec3, 3> tri;
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      const int i = host->indices[t + static_cast<std::size_t>(k)];
      if (i < 0 || i >= static_cast<int>(host->vertices.size())) valid = false;
      else tri[static_cast<std::size_t>(k)] = glm::vec3(hostToWorld * glm::vec4(host->vertices[static_cast<std::size_t>(i)].position, 1));
    }
    if (!valid) continue;
    glm::vec3 n = glm::cross(tri[1] - tri[0], tri[2] - tri[0]);
    const float len = glm::length(n);
    if (len <= 0) continue;
    n /= len;
    // Takes triangles of either winding that lie within about 2.5 degrees of the decal's plane and
    // whose own plane passes within 0.01 of its centre.
    if (std::fabs(glm::dot(n, normal)) < 0.999f || std::fabs(glm::dot(n, centre - tri[0])) > 0.01f) continue;
    std::vector<glm::vec3> piece = square;
    for (int k = 0; k < 3 && piece.size() >= 3; ++k)
      piece = ClipByEdge(piece, tri[static_cast<std::size_t>(k)], tri[static_cast<std::size_t>((k + 1) % 3)], n);
    if (piece.size() < 3) continue;
    // Back into the decal's own space; the cut keeps the square's corner order, so its facing.
    const int base = static_cast<int>(vertices.size());
    for (const glm::vec3& p : piece) {
      const glm::vec3 local = transform().InverseTransformPoint(p);
      // Texture coordinates follow the position in the full square, so cutting trims the picture
      // instead of squeezing it: size 0.5 and x = 0.1 give u = 0.7.
      vertices.push_back({{local.x, local.y, 0}, {local.x / size + 0.5f, local.y / size + 0.5f}, engine::Color::white()});
    }
    // A fan from the first corner is enough because cutting a convex square along straight edges
    // leaves it convex.
    for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) indices.insert(indices.end(), {base, base + k, base + k + 1});
  }
  // If no triangle matched, both lists are empty and the decal has nothing to draw.
  mesh->vertices = std::move(vertices);
  mesh->indices = std::move(indices);
}

const engine::TexturePtr& PaintDecal::SplatTexture() {
  static const engine::TexturePtr texture = [] {
    constexpr int kSide = 256;
    auto t = std::make_shared<engine::Texture2D>(kSide, kSide);
    t->name = "Paint splat";
    const float c = kSide * 0.5f, px = 1.0f;
    // The blob's edge wobbles with a few waves; drops sit around it.
    struct Drop {
      float x, y, r;
    };
    const Drop drops[] = {{0.80f, 0.30f, 0.055f}, {0.16f, 0.78f, 0.04f}, {0.86f, 0.76f, 0.03f},
                          {0.22f, 0.14f, 0.035f}, {0.52f, 0.93f, 0.025f}};
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
        const float a = std::atan2(dy, dx);
        // The waves fit a whole number of times into a turn, so the outline closes where atan2
        // jumps from pi to -pi. The factors sum to 0.67 at most, which keeps the blob inside the
        // picture.
        const float edge = c * (0.52f + 0.06f * std::sin(5 * a + 1) + 0.04f * std::sin(9 * a + 2.5f) +
                                0.05f * std::pow(std::max(0.0f, std::sin(7 * a)), 8.0f));
        float inside = edge - std::sqrt(dx * dx + dy * dy);
        for (const Drop& d : drops) {
          const float ex = static_cast<float>(x) + 0.5f - d.x * kSide, ey = static_cast<float>(y) + 0.5f - d.y * kSide;
          inside = std::max(inside, d.r * kSide - std::sqrt(ex * ex + ey * ey));
        }
        // The edge ramps over two pixels: one pixel outside gives 0, on the edge 0.5, one pixel
        // inside 1.
        const float alpha = std::clamp(inside / (2 * px) + 0.5f, 0.0f, 1.0f);
        // A little lighter towards the middle, as wet paint catches the light.
        const float shine = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / (c * 0.6f), 0.0f, 1.0f) * 0.12f;
        const auto g = static_cast<std::uint8_t>(std::lround((0.88f + shine) * 255));
        t->data()[static_cast<std::size_t>(y) * kSide + x] = {g, g, g, static_cast<std::uint8_t>(std::lround(alpha * 255))};
      }
    t->MarkChanged({0, 0, kSide, kSide});
    t->Apply();
    return t;
  }();
  return texture;
}

}  // namespace app
