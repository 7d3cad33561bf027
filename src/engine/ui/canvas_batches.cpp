// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/canvas_batches.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/texture_ids.h"

namespace engine::ui {

// [SECTION] batch list ---------------------------------------------------------------------

platform::RenderBatch& BatchList::Next(std::uint64_t texture, bool clipped, const platform::ClipRect& clip,
                                       platform::BlendMode blend) {
  auto start = [this](platform::RenderBatch& b) -> platform::RenderBatch& {
    // The item records where its triangles will start, with counts of 0 because the caller has yet
    // to add them. It names the batch as count_ - 1, so count_ must already include that batch.
    draws_.push_back({static_cast<std::uint32_t>(count_ - 1), static_cast<std::uint32_t>(b.vertices.size()), 0,
                      static_cast<std::uint32_t>(b.indices.size()), 0});
    return b;
  };
  if (count_ > 0) {
    // Only the last batch may be extended. Adding to an earlier one would put these triangles
    // beneath whatever the batches between them draw.
    platform::RenderBatch& last = items_[count_ - 1];
    bool sameClip =
        last.clipped == clipped && (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                                 last.clip.width == clip.width && last.clip.height == clip.height));
    if (last.texture == texture && last.blend == blend && sameClip) return start(last);
  }
  // Slots past count_ are left from earlier use and are taken again before the vector grows.
  // Growing can move the batches, so a reference from an earlier Next call must not be kept.
  if (count_ == items_.size()) items_.emplace_back();
  platform::RenderBatch& b = items_[count_++];
  b.texture = texture;
  b.blend = blend;
  b.clipped = clipped;
  b.clip = clipped ? clip : platform::ClipRect{};
  // Clearing drops the slot's old triangles but keeps the capacity of its vectors.
  b.vertices.clear();
  b.indices.clear();
  return start(b);
}

std::span<const DrawItem> BatchList::draws() {
  // An item runs to where the next one of its batch starts, or to its batch's end.
  for (std::size_t k = 0; k < draws_.size(); ++k) {
    DrawItem& d = draws_[k];
    const platform::RenderBatch& b = items_[d.batch];
    const bool more = k + 1 < draws_.size() && draws_[k + 1].batch == d.batch;
    // In a batch of 10 vertices with items starting at 0 and 4, the counts come out as 4 and 6.
    d.vertexCount = (more ? draws_[k + 1].firstVertex : static_cast<std::uint32_t>(b.vertices.size())) - d.firstVertex;
    d.indexCount = (more ? draws_[k + 1].firstIndex : static_cast<std::uint32_t>(b.indices.size())) - d.firstIndex;
  }
  return draws_;
}

// [SECTION] draw order ---------------------------------------------------------------------

namespace {

constexpr int kPathDepth = 24;

struct UnitKey {
  Canvas* canvas = nullptr;
  int overlay = 0;
  float cameraDepth = 0;
  int order = 0;
  std::array<int, kPathDepth> path{};
  int pathLength = 0;
};

// Where the object sits in the loaded scenes, as sibling indices from its scene down.
void HierarchyPath(const GameObject& g, UnitKey& key) {
  std::array<int, kPathDepth> reversed{};
  int n = 0;
  const GameObject* top = &g;
  for (const GameObject* o = &g; o; o = o->parent()) {
    // One slot is held back for the scene entry, so at most 23 sibling indices are recorded,
    // nearest first; the climb still goes on to find the top object.
    if (n < kPathDepth - 1) reversed[n++] = o->transform().GetSiblingIndex();
    top = o;
  }
  bool survivor = Engine::HasCurrent() && top->scene() == &Engine::Current().survivors();
  key.path[0] = survivor ? 0 : 1;
  // The indices were gathered from the object upward and are turned round here: child 2 of a top
  // object with index 5, outside the survivors scene, gets the path 1, 5, 2.
  for (int i = 0; i < n; ++i) key.path[i + 1] = reversed[n - 1 - i];
  key.pathLength = n + 1;
}

// Camera depth counts only between two camera units. On a full tie the paths decide, and a path
// that is the start of another sorts first, so a parent canvas draws before one nested in it.
bool DrawsBefore(const UnitKey& a, const UnitKey& b) {
  if (a.overlay != b.overlay) return a.overlay < b.overlay;
  if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
  if (a.order != b.order) return a.order < b.order;
  return std::lexicographical_compare(a.path.begin(), a.path.begin() + a.pathLength, b.path.begin(),
                                      b.path.begin() + b.pathLength);
}

std::vector<UnitKey>& keys() {
  static std::vector<UnitKey> k;
  return k;
}

}  // namespace

void CollectCanvasDrawOrder(std::vector<Canvas*>& out) {
  Canvas::ForceUpdateCanvases();
  auto& k = keys();
  k.clear();
  for (Canvas* c : Canvas::allCanvases()) {
    if (!c->isActiveAndEnabled() || !c->rectTransform()) continue;
    if (!c->isRootCanvas() && !c->overrideSorting) continue;
    UnitKey key;
    key.canvas = c;
    Camera* cam = c->renderCamera();
    key.overlay = cam ? 0 : 1;
    key.cameraDepth = cam ? cam->depth : 0;
    // Only roots and overriding canvases get this far, and each is its own draw unit, so its own
    // sortingOrder is the effective one.
    key.order = c->sortingOrder;
    HierarchyPath(c->gameObject(), key);
    k.push_back(key);
  }
  std::sort(k.begin(), k.end(), DrawsBefore);
  out.clear();
  for (auto& key : k) out.push_back(key.canvas);
}

// [SECTION] batches ------------------------------------------------------------------------

namespace {

platform::ClipRect ToClipRect(const Rect& r) {
  // Edges are rounded, not the size, so two rects that share an edge still meet on the same pixel.
  // A span from 10.4 to 20.6 becomes x = 10 with width 11.
  int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
  int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The comparisons are strict: rects that merely touch along an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class BatchBuilder : public CanvasWalker {
 public:
  BatchList* out = nullptr;

 protected:
  void Visit(const GraphicVisit& v) override {
    if (v.group.alpha <= 0) return;
    if (v.clipped && !Overlaps(v.clip, ScreenBounds(v.world, v.rect))) return;  // wholly masked
    mesh_.Clear();
    v.graphic.PopulateMesh(mesh_, {v.rect, scaleFactor_});
    if (mesh_.empty()) return;
    // A graphic that shows nothing (a touch catcher of alpha 0.001) is not drawn at all.
    bool visible = false;
    for (const UiVertex& uv : mesh_.vertices) visible = visible || Color32(Color(0, 0, 0, uv.color.a * v.group.alpha)).a > 0;
    if (!visible) return;
    std::uint64_t texture = TextureId(v.graphic.mainTexture());
    const platform::BlendMode blend = v.graphic.material ? v.graphic.material->blend() : platform::BlendMode::Alpha;
    // Asked for only after the tests above, so a graphic that draws nothing neither starts an item
    // nor splits a batch.
    platform::RenderBatch& batch = out->Next(texture, v.clipped, ToClipRect(v.clip), blend);
    // Must be read before the vertices are added. Mesh indices count from 0, so with 4 vertices
    // already in the batch, index 2 becomes 6.
    int base = static_cast<int>(batch.vertices.size());
    for (const UiVertex& uv : mesh_.vertices) {
      glm::vec2 p = ToScreen(glm::vec3(v.world * glm::vec4(uv.position, 1)));
      Color c = uv.color;
      // Group alpha goes into the vertex colour, so graphics under different groups can still
      // share a batch.
      c.a *= v.group.alpha;
      Color32 c32(c);
      batch.vertices.push_back({p.x, p.y, uv.uv.x, uv.uv.y, c32.r, c32.g, c32.b, c32.a});
    }
    for (int i : mesh_.indices) batch.indices.push_back(base + i);
  }

 private:
  UiMesh mesh_;
};

BatchBuilder& builder() {
  // One builder serves every call, which lets its mesh buffer be reused; builds must therefore not
  // overlap or nest.
  static BatchBuilder b;
  return b;
}

}  // namespace

void BuildCanvasBatches(Canvas& canvas, BatchList& out) {
  BatchBuilder& b = builder();
  // Visit writes through this pointer, so it has to be set before the walk starts.
  b.out = &out;
  b.Walk(canvas);
  b.out = nullptr;
}

}  // namespace engine::ui
