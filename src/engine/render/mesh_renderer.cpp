// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas_batches.h"
#include "engine/ui/texture_ids.h"

namespace engine {

namespace {

// The list keeps the order in which renderers were enabled. Being a function static, it is built
// at first use, so it exists before anything can add to it.
std::vector<MeshRenderer*>& registry() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}

// A corner on its way to the screen: camera space, then screen pixels.
struct Corner {
  glm::vec3 p{0.0f};
  glm::vec2 uv{0.0f};
  Color c;
};

Corner Mix(const Corner& a, const Corner& b, float t) {
  return {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t, Color::Lerp(a.c, b.c, t)};
}

// Cuts a convex polygon to the part at or beyond the near plane (camera space z >= near).
int ClipNear(const Corner* in, int n, float nearZ, Corner* out) {
  // Cutting a convex polygon with one plane adds at most one corner, so out needs room for n + 1;
  // Triangle passes four places for its three corners. With near 1 and corners at z 0, 2, 2, both
  // crossing edges are cut at t = 0.5 and four corners come out.
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % n];
    const bool aIn = a.p.z >= nearZ, bIn = b.p.z >= nearZ;
    if (aIn) out[m++] = a;
    // Just one end of the edge is at or beyond the plane here, so the two depths differ and the
    // divisor is not zero.
    if (aIn != bIn) out[m++] = Mix(a, b, (nearZ - a.p.z) / (b.p.z - a.p.z));
  }
  return m;
}

struct Emitter {
  const Camera& camera;
  ui::BatchList& out;

  void Triangle(const MeshRenderer& r, const Corner& a, const Corner& b, const Corner& c) {
    std::array<Corner, 3> tri{a, b, c};
    std::array<Corner, 4> clipped;
    const int n = ClipNear(tri.data(), 3, camera.nearClipPlane, clipped.data());
    if (n < 3) return;
    platform::RenderBatch& batch = out.Next(TextureId(r.texture), false, {});
    // The batch may already hold earlier triangles, so this triangle's indices must start from its
    // current size.
    const int base = static_cast<int>(batch.vertices.size());
    for (int i = 0; i < n; ++i) {
      // Projection comes after the cut, so no corner nearer than the near plane reaches it.
      const glm::vec3 s = camera.WorldToScreenPoint(camera.CameraToWorldPoint(clipped[static_cast<std::size_t>(i)].p));
      const Color32 col(clipped[static_cast<std::size_t>(i)].c * r.color);
      // Splitting and clipping can leave a coordinate a rounding error outside 0 .. 1.
      const glm::vec2 uv = glm::clamp(clipped[static_cast<std::size_t>(i)].uv, 0.0f, 1.0f);
      batch.vertices.push_back({s.x, s.y, uv.x, uv.y, col.r, col.g, col.b, col.a});
    }
    // A fan around the first corner: four corners give 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < n; ++i) {
      batch.indices.push_back(base);
      batch.indices.push_back(base + i);
      batch.indices.push_back(base + i + 1);
    }
  }

  void Renderer(const MeshRenderer& r) {
    const glm::mat4 toWorld = r.transform().localToWorldMatrix();
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    // Values below 1 count as 1, which keeps the grid steps from dividing by zero. The cost grows
    // with the square: 8 makes 64 triangles of each one.
    const int s = std::max(1, r.subdivisions);
    // Rounds down to whole triangles: of 8 indices, 6 are used.
    const std::size_t count = r.indices.size() / 3 * 3;
    for (std::size_t t = 0; t < count; t += 3) {
      const int ids[3] = {r.indices[t], r.indices[t + 1], r.indices[t + 2]};
      if (std::any_of(ids, ids + 3, [&](int i) { return i < 0 || i >= static_cast<int>(r.vertices.size()); })) continue;
      Corner k[3];
      glm::vec3 world[3];
      for (int j = 0; j < 3; ++j) {
        const MeshRenderer::Vertex& v = r.vertices[static_cast<std::size_t>(ids[j])];
        world[j] = glm::vec3(toWorld * glm::vec4(v.position, 1));
        k[j] = {camera.WorldToCameraPoint(world[j]), v.uv, v.color};
      }
      if (!r.twoSided) {
        // Seen from the front the corners run counter-clockwise (x right, y up, looking along +z).
        const glm::vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
        // Orthographic rays are all parallel, so one direction serves everywhere. In perspective
        // it depends on the triangle's place, and any point of its plane gives the same sign.
        const glm::vec3 toEye = camera.orthographic ? -forward : eye - world[0];
        // With the eye at the origin, corners (0,0,5), (0,1,5), (1,1,5) have normal (0,0,-1) and
        // toEye (0,0,-5); the product is 5, so they are drawn. Edge-on and zero-area triangles
        // give 0 and are dropped.
        if (glm::dot(normal, toEye) <= 0) continue;
      }
      // The triangle as s x s smaller ones on a grid of its barycentric coordinates.
      auto at = [&](int i, int j) {
        const float u = static_cast<float>(i) / static_cast<float>(s), v = static_cast<float>(j) / static_cast<float>(s);
        Corner ab = Mix(k[0], k[1], u);
        Corner p = {ab.p + (k[2].p - k[0].p) * v, ab.uv + (k[2].uv - k[0].uv) * v, ab.c + (k[2].c + k[0].c * -1.0f) * v};
        return p;
      };
      for (int j = 0; j < s; ++j)
        for (int i = 0; i + j < s; ++i) {
          Triangle(r, at(i, j), at(i + 1, j), at(i, j + 1));
          // Fills the gap between neighbouring pieces, except along the slanted edge. For s = 2
          // the first cell gives two triangles and the other two cells one each, four in all.
          if (i + j + 1 < s) Triangle(r, at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
  }
};

struct Entry {
  MeshRenderer* renderer;
  float distance;
  std::size_t index;
};

bool Sees(const Camera& camera, const MeshRenderer& r) {
  if (!r.isActiveAndEnabled() || r.indices.empty()) return false;
  const int layer = r.gameObject().layer;
  // The range test must come first, since shifting by a negative count or by 32 or more is
  // undefined. A mask of 5 shows layers 0 and 2.
  return layer >= 0 && layer <= 31 && ((static_cast<unsigned>(camera.cullingMask) >> layer) & 1u);
}

}  // namespace

void MeshRenderer::Clear() {
  vertices.clear();
  indices.clear();
}

void MeshRenderer::AddQuad(const glm::vec3 corners[4], const Rect& uv, const Color& c) {
  const int base = static_cast<int>(vertices.size());
  const glm::vec2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], c});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// The bounds are taken in object space and only their middle is transformed. Vertices that no
// index uses count too, and so can shift the draw order.
glm::vec3 MeshRenderer::worldCentre() const {
  if (vertices.empty()) return transform().position();
  glm::vec3 lo = vertices.front().position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return transform().TransformPoint((lo + hi) * 0.5f);
}

std::span<MeshRenderer* const> MeshRenderer::all() { return registry(); }

// A second entry would draw the renderer twice, hence the search. Enabling again after a disable
// puts it at the end, which matters when sorting ties.
void MeshRenderer::OnEnable() {
  auto& r = registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

// The list holds plain pointers that BuildMeshBatches follows, so a renderer has to leave it
// before it is destroyed.
void MeshRenderer::OnDisable() { std::erase(registry(), this); }

void BuildMeshBatches(const Camera& camera, ui::BatchList& out) {
  static std::vector<Entry> hosts;
  hosts.clear();
  std::size_t index = 0;
  for (MeshRenderer* r : registry()) {
    ++index;
    // When the host is not seen by this camera, the attached renderer falls through and is sorted
    // on its own.
    if (r->attachedTo && Sees(camera, *r->attachedTo)) continue;  // drawn with its host
    if (!Sees(camera, *r)) continue;
    hosts.push_back({r, camera.WorldToCameraPoint(r->worldCentre()).z, index});
  }
  if (hosts.empty()) return;
  // The index differs for each entry, so full ties still come out in enabling order and the
  // picture does not flicker between frames.
  std::sort(hosts.begin(), hosts.end(), [](const Entry& a, const Entry& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.distance != b.distance) return a.distance > b.distance;  // far first
    return a.index < b.index;
  });
  Emitter emit{camera, out};
  for (const Entry& e : hosts) {
    emit.Renderer(*e.renderer);
    // Attached renderers follow in enabling order; their own sortingOrder and distance are not
    // consulted here.
    for (MeshRenderer* r : registry())
      if (r->attachedTo.get() == e.renderer && Sees(camera, *r)) emit.Renderer(*r);
  }
}

}  // namespace engine
