// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/renderer.h"

#include <algorithm>
#include <utility>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/screen.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/texture_ids.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double Elapsed(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

platform::RenderVertex Vertex(glm::vec3 screen, glm::vec2 uv, const Color32& c) {
  return {screen.x, screen.y, uv.x, uv.y, c.r, c.g, c.b, c.a};
}

}  // namespace

// Both references are used again in the destructor, so the engine and the backend must outlive the
// renderer.
Renderer::Renderer(Engine& engine, platform::Backend& backend) : engine_(engine), backend_(backend) {
  engine_.AddSystem(this);
}

Renderer::~Renderer() {
  // Leaves the engine first, so that it does not keep a pointer to a system that is going away.
  engine_.RemoveSystem(this);
  for (auto& [id, u] : uploaded_) backend_.ReleaseTexture(id);
}

void Renderer::Render() {
  const auto start = Clock::now();
  ui::CollectCanvasDrawOrder(units_);
  const auto laidOut = Clock::now();

  // Cameras by depth; few enough that an insertion sort (which never allocates) is right.
  cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
  // The strict comparison leaves cameras of equal depth in the order allCameras gives them.
  for (std::size_t i = 1; i < cameras_.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
      std::swap(cameras_[j], cameras_[j - 1]);

  // The other list still holds the last frame and must stay untouched until FindDamage has
  // compared the two.
  ui::BatchList& batches = lists_[current_];
  batches.Clear();
  Color clear = Color::black();
  for (std::size_t i = 0; i < cameras_.size(); ++i) {
    const Camera& camera = *cameras_[i];
    // Redraw takes a single clear colour, which comes from the first camera in depth order, or
    // stays black if that one does not clear to a colour. A later camera has to paint its colour
    // as a quad instead.
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
      if (i == 0)
        clear = camera.backgroundColor;
      else
        DrawClear(camera.backgroundColor);
    }
    // Within one camera the order of these calls is the order of drawing: meshes, then sprites
    // over them, then its canvases on top.
    BuildMeshBatches(camera, batches);
    DrawSprites(camera);
    for (Canvas* unit : units_)
      if (unit->renderCamera() == &camera) ui::BuildCanvasBatches(*unit, batches);
  }
  // Overlays, and canvases whose camera is not drawing, go over everything.
  for (Canvas* unit : units_) {
    const Camera* camera = unit->renderCamera();
    if (!camera || std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
      ui::BuildCanvasBatches(*unit, batches);
  }
  const auto built = Clock::now();

  // Reset before UploadTextures, which already counts into it.
  stats_ = {};
  UploadTextures();
  ReleaseDeadTextures();
  const auto uploaded = Clock::now();

  // The whole frame is new on the first frame, at a new size or a new clear colour.
  const bool whole = invalid_ || frames_ == 0 || Screen::width != lastWidth_ || Screen::height != lastHeight_ ||
                     !(clear == lastClear_);
  FindDamage(whole);
  invalid_ = false;
  // Stored only now, since whole was worked out above from the values of the last frame.
  lastClear_ = clear;
  lastWidth_ = Screen::width;
  lastHeight_ = Screen::height;
  changed_ = !damage_.empty();
  const auto compared = Clock::now();

  backend_.Redraw(clear.r, clear.g, clear.b, batches.batches(), damage_);
  const auto drawn = Clock::now();
  ++frames_;
  // From here on the list just drawn is the previous frame, and the next Render clears and refills
  // the older one.
  current_ = 1 - current_;

  stats_.layoutSeconds = Elapsed(start, laidOut);
  // The upload sits between building and comparing, so the build time is the sum of two stretches.
  stats_.buildSeconds = Elapsed(laidOut, built) + Elapsed(uploaded, compared);
  stats_.uploadSeconds = Elapsed(built, uploaded);
  stats_.drawSeconds = Elapsed(compared, drawn);
  stats_.batches = static_cast<int>(batches.size());
  for (const auto& b : batches.batches()) stats_.vertices += static_cast<int>(b.vertices.size());
  stats_.damageRects = static_cast<int>(damage_.size());
  for (const auto& d : damage_) stats_.damagedPixels += static_cast<std::int64_t>(d.width) * d.height;
}

void Renderer::DrawClear(const Color& colour) {
  // A later camera that clears paints its colour over what the earlier ones drew.
  const float w = static_cast<float>(std::max(1, Screen::width)), h = static_cast<float>(std::max(1, Screen::height));
  // The alpha is forced to 1 so that the quad hides what lies under it even when the camera's
  // colour is translucent.
  Color32 c = Color(colour.r, colour.g, colour.b, 1);
  platform::RenderBatch& b = lists_[current_].Next(0, false, {});
  const int base = static_cast<int>(b.vertices.size());
  b.vertices.push_back(Vertex({0, 0, 0}, {0, 0}, c));
  b.vertices.push_back(Vertex({0, h, 0}, {0, 1}, c));
  b.vertices.push_back(Vertex({w, h, 0}, {1, 1}, c));
  b.vertices.push_back(Vertex({w, 0, 0}, {1, 0}, c));
  for (int k : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + k);
}

void Renderer::DrawSprites(const Camera& camera) {
  sprites_.clear();
  std::size_t index = 0;
  for (SpriteRenderer* s : SpriteRenderer::all()) {
    ++index;
    if (!s->sprite || !s->isActiveAndEnabled()) continue;
    const int layer = s->gameObject().layer;
    // Layers outside 0 to 31 have no bit in the mask, and shifting by such a count would be
    // undefined.
    if (layer < 0 || layer > 31 || !((static_cast<unsigned>(camera.cullingMask) >> layer) & 1u)) continue;
    const float distance = camera.WorldToCameraPoint(s->transform().position()).z;
    sprites_.push_back({s, s->sortingOrder, distance, index});
  }
  // Sorting order comes first, then distance. The index makes the result definite for equal
  // sprites, which std::sort could otherwise swap between frames and so cause damage where nothing
  // changed.
  std::sort(sprites_.begin(), sprites_.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;  // far first
    return a.index < b.index;
  });

  const float w = static_cast<float>(std::max(1, Screen::width)), h = static_cast<float>(std::max(1, Screen::height));
  glm::vec3 corners[4];
  glm::vec2 uvs[4];
  glm::vec3 screen[4];
  for (const SpriteEntry& e : sprites_) {
    SpriteRenderer& s = *e.sprite;
    if (!s.GetWorldCorners(corners) || !s.GetUVs(uvs)) continue;
    bool behind = false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int k = 0; k < 4; ++k) {
      screen[k] = camera.WorldToScreenPoint(corners[k]);
      // One corner nearer than the near plane drops the whole sprite; unlike mesh triangles,
      // sprites are not cut there.
      if (!camera.orthographic && screen[k].z < camera.nearClipPlane) behind = true;
      x0 = std::min(x0, screen[k].x);
      x1 = std::max(x1, screen[k].x);
      y0 = std::min(y0, screen[k].y);
      y1 = std::max(y1, screen[k].y);
    }
    if (behind || x1 < 0 || y1 < 0 || x0 > w || y0 > h) continue;
    // A sprite seen only through masks is clipped to their window, and hidden without one.
    bool clipped = false;
    platform::ClipRect clip;
    if (s.maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
      Rect window;
      if (!SpriteMask::ScreenWindow(camera, window)) continue;
      clipped = true;
      // Edges are rounded, not the size, so the clip ends on the pixel nearest the window's edge:
      // 10.4 to 20.6 becomes 10 to 21, 11 wide, where rounding the width of 10.2 would give 10.
      const int wx0 = static_cast<int>(std::lround(window.xMin())), wy0 = static_cast<int>(std::lround(window.yMin()));
      clip = {wx0, wy0, std::max(0, static_cast<int>(std::lround(window.xMax())) - wx0),
              std::max(0, static_cast<int>(std::lround(window.yMax())) - wy0)};
    }
    const Color32 c = s.color;
    if (c.a == 0) continue;  // shows nothing
    platform::RenderBatch& b = lists_[current_].Next(TextureId(s.sprite->texture), clipped, clip);
    // The batch may already hold other items, so the indices start from its current size.
    const int base = static_cast<int>(b.vertices.size());
    for (int k = 0; k < 4; ++k) b.vertices.push_back(Vertex(screen[k], uvs[k], c));
    for (int k : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + k);
  }
}

void Renderer::DecodeNewPictures() {
  // Pictures shown for the first time wait to be decoded; when a frame brings several (the
  // first screen, a page of the album), they are decoded side by side.
  pending_.clear();
  for (const platform::RenderBatch& batch : lists_[current_].batches()) {
    if (batch.texture == 0) continue;
    TexturePtr texture = FindTexture(batch.texture);
    // A picture the backend already holds is decoded only for a change to upload.
    const auto held = uploaded_.find(batch.texture);
    if (texture && held != uploaded_.end() && held->second.width == texture->width() &&
        held->second.height == texture->height() && texture->pendingUploadArea().empty())
      continue;
    if (texture && !texture->resident() &&
        std::find(pending_.begin(), pending_.end(), texture) == pending_.end())
      pending_.push_back(std::move(texture));
  }
  if (pending_.size() < 2) {
    pending_.clear();
    return;
  }
#ifdef __EMSCRIPTEN__
  const unsigned workers = 1;  // the browser build has no threads
#else
  const unsigned workers =
      std::min<unsigned>(static_cast<unsigned>(pending_.size()), std::max(1u, std::thread::hardware_concurrency()));
#endif
  std::atomic<std::size_t> next{0};
  std::vector<std::string> failures(pending_.size());
  auto work = [&] {
    for (std::size_t i = next++; i < pending_.size(); i = next++) pending_[i]->DecodeNow(&failures[i]);
  };
  std::vector<std::thread> threads;
  for (unsigned k = 1; k < workers; ++k) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  for (const std::string& f : failures)
    if (!f.empty()) Debug::LogError(f);
  pending_.clear();
}

void Renderer::UploadTextures() {
  DecodeNewPictures();
  ++frameStamp_;
  uploads_.clear();
  for (const platform::RenderBatch& batch : lists_[current_].batches()) {
    if (batch.texture == 0) continue;
    auto [it, isNew] = uploaded_.try_emplace(batch.texture);
    Uploaded& u = it->second;
    if (!isNew && u.frame == frameStamp_) continue;
    u.frame = frameStamp_;
    TexturePtr texture = FindTexture(batch.texture);
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
      if (isNew) uploaded_.erase(it);
      continue;
    }
    platform::PixelUpload up;
    up.texture = batch.texture;
    up.width = texture->width();
    up.height = texture->height();
    const RectInt area = texture->TakeUploadArea();
    const bool whole = isNew || u.width != up.width || u.height != up.height;
    // A picture drawn in place is lent to the backend before every frame that draws it, so
    // the backend always reads its pixels where they are now.
    up.lend = texture->drawnInPlace && !texture->releaseAfterUpload;
    if (whole) {
      up.area = {0, 0, up.width, up.height};
      u.width = up.width;
      u.height = up.height;
    } else if (!area.empty()) {
      up.area = {area.x, area.y, area.width, area.height};
    } else if (!up.lend) {
      continue;
    }
    // Read-only: the pixels are not changed by being uploaded.
    up.rgba = reinterpret_cast<const std::uint8_t*>(std::as_const(*texture).data().data());
    backend_.UploadTexture(up);
    if (up.area.width <= 0 || up.area.height <= 0) continue;  // lent again, nothing new
    // A picture that is only shown lives on in the backend's copy alone.
    if (texture->releaseAfterUpload) texture->ReleasePixels();
    uploads_.push_back({up.texture, {up.area.x, up.area.y, up.area.width, up.area.height}, up.width, up.height});
    ++stats_.uploads;
    stats_.uploadedPixels += static_cast<std::int64_t>(up.area.width) * up.area.height;
  }
}

// [SECTION] what changed -------------------------------------------------------------------

namespace {

// Items compared further than this apart in the two lists count as changed.
constexpr std::size_t kLookAhead = 16;
// More damage rectangles than this are merged: each costs a pass over the primitives.
constexpr std::size_t kMaxDamageRects = 8;

// The result depends on the order of the values, so the same vertices in another order give
// another hash.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

std::uint64_t HashBytes(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  // Takes eight bytes at a time, copied because the data need not be aligned for a 64-bit read.
  // What is left is padded with zeros: 20 bytes make two full words and a tail of 4 bytes.
  for (; i + 8 <= n; i += 8) {
    std::uint64_t v;
    std::memcpy(&v, p + i, 8);
    h = Mix(h, v * 0xFF51AFD7ED558CCDull);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, p + i, n - i);
  return Mix(h, tail);
}

// Rectangles that do not meet give a width or height of 0, which Empty recognises.
platform::ClipRect Intersect(const platform::ClipRect& a, const platform::ClipRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The box around both, including any gap between them. An empty rectangle would stretch it too, so
// empty ones must be kept out of damage_.
platform::ClipRect Union(const platform::ClipRect& a, const platform::ClipRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

std::int64_t Area(const platform::ClipRect& r) { return static_cast<std::int64_t>(r.width) * r.height; }

bool Empty(const platform::ClipRect& r) { return r.width <= 0 || r.height <= 0; }

// The clamp keeps far-off coordinates within what an int can hold, also after the small margins
// and differences the callers add.
int Floor(float v) { return static_cast<int>(std::floor(std::clamp(v, -1e7f, 1e7f))); }
int Ceil(float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e7f, 1e7f))); }

}  // namespace

void Renderer::KeyItems(ui::BatchList& list, std::vector<ItemKey>& keys) {
  const platform::ClipRect screen{0, 0, std::max(0, Screen::width), std::max(0, Screen::height)};
  std::span<const ui::DrawItem> draws = list.draws();
  keys.resize(draws.size());
  for (std::size_t k = 0; k < draws.size(); ++k) {
    const ui::DrawItem& d = draws[k];
    const platform::RenderBatch& b = list.batches()[d.batch];
    // The hash is a quick first test: the blend mode is not part of it, and SameItem compares the
    // items themselves before it calls them equal.
    std::uint64_t h = Mix(b.texture, b.clipped ? 1 : 0);
    if (b.clipped) h = HashBytes(h, &b.clip, sizeof b.clip);
    h = HashBytes(h, b.vertices.data() + d.firstVertex, d.vertexCount * sizeof(platform::RenderVertex));
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::uint32_t v = d.firstVertex; v < d.firstVertex + d.vertexCount; ++v) {
      x0 = std::min(x0, b.vertices[v].x);
      x1 = std::max(x1, b.vertices[v].x);
      y0 = std::min(y0, b.vertices[v].y);
      y1 = std::max(y1, b.vertices[v].y);
    }
    // Indices count from the item's own first vertex, so an item that merely moved within its
    // batch keeps its hash: 8 9 10 with firstVertex 8 is hashed as 0 1 2.
    for (std::uint32_t i = d.firstIndex; i < d.firstIndex + d.indexCount; ++i)
      h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(b.indices[i]) - d.firstVertex));
    // Whole pixels around it, one more each way for edges that snap and rows that round.
    platform::ClipRect bounds{};
    if (d.vertexCount > 0) {
      // For x from 10.2 to 20.5 the box starts at 9 and is 13 wide, which covers the pixels 9 to
      // 21.
      const int bx0 = Floor(x0) - 1, by0 = Floor(y0) - 1;
      bounds = {bx0, by0, Ceil(x1) + 1 - bx0, Ceil(y1) + 1 - by0};
      bounds = Intersect(bounds, screen);
      if (b.clipped) bounds = Intersect(bounds, b.clip);
    }
    keys[k] = {h, bounds};
  }
}

// Both arguments are positions in the draw item lists, now in the current frame and before in the
// previous one. The keys of both frames must be filled first.
bool Renderer::SameItem(std::size_t now, std::size_t before) const {
  const ItemKey& a = keys_[current_][now];
  const ItemKey& b = keys_[1 - current_][before];
  if (a.hash != b.hash) return false;
  // Hashes agree: make sure byte for byte.
  const ui::BatchList& la = lists_[current_];
  const ui::BatchList& lb = lists_[1 - current_];
  const ui::DrawItem& da = la.drawItems()[now];
  const ui::DrawItem& db = lb.drawItems()[before];
  const platform::RenderBatch& ba = la.batches()[da.batch];
  const platform::RenderBatch& bb = lb.batches()[db.batch];
  if (ba.texture != bb.texture || ba.blend != bb.blend || ba.clipped != bb.clipped || da.vertexCount != db.vertexCount ||
      da.indexCount != db.indexCount)
    return false;
  if (ba.clipped && (ba.clip.x != bb.clip.x || ba.clip.y != bb.clip.y || ba.clip.width != bb.clip.width ||
                     ba.clip.height != bb.clip.height))
    return false;
  // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 differ here, which costs a
  // redraw but cannot leave old pixels standing.
  if (std::memcmp(ba.vertices.data() + da.firstVertex, bb.vertices.data() + db.firstVertex,
                  da.vertexCount * sizeof(platform::RenderVertex)) != 0)
    return false;
  for (std::uint32_t i = 0; i < da.indexCount; ++i)
    if (ba.indices[da.firstIndex + i] - static_cast<int>(da.firstVertex) !=
        bb.indices[db.firstIndex + i] - static_cast<int>(db.firstVertex))
      return false;
  return true;
}

void Renderer::FindDamage(bool whole) {
  damage_.clear();
  // Needed even when the whole screen is redrawn, because the next frame compares itself with
  // these keys.
  KeyItems(lists_[current_], keys_[current_]);
  const platform::ClipRect screen{0, 0, std::max(0, Screen::width), std::max(0, Screen::height)};
  if (whole) {
    if (!Empty(screen)) damage_.push_back(screen);
    return;
  }
  // The two lists are walked side by side. Items found in both, in the same order, draw the
  // same pixels again unless their texture changed; every other item, of either frame, marks
  // its rectangle: what it covered, or covers now, must be drawn again.
  const std::vector<ItemKey>& now = keys_[current_];
  const std::vector<ItemKey>& before = keys_[1 - current_];
  std::size_t i = 0, j = 0;
  while (i < now.size() && j < before.size()) {
    // Items that match are checked for a texture uploaded in this frame, since their own data does
    // not show that change.
    if (SameItem(i, j)) {
      UploadDamage(i);
      ++i;
      ++j;
      continue;
    }
    bool found = false;
    // Searches for the nearest place where the lists agree again. With A B C before and A C now, C
    // differs from B, but k = 1 finds C one further on in the old list, so only B's rectangle is
    // damaged. The matched pair itself is left to the next turn of the loop, which also runs
    // UploadDamage on it.
    for (std::size_t k = 1; k <= kLookAhead && !found; ++k) {
      if (j + k < before.size() && SameItem(i, j + k)) {
        for (std::size_t g = j; g < j + k; ++g) AddDamage(before[g].bounds);  // gone
        j += k;
        found = true;
      } else if (i + k < now.size() && SameItem(i + k, j)) {
        for (std::size_t g = i; g < i + k; ++g) AddDamage(now[g].bounds);  // new
        i += k;
        found = true;
      }
    }
    if (found) continue;
    // No match within reach: the item counts as replaced, and both its old and its new place are
    // damaged.
    AddDamage(now[i++].bounds);
    AddDamage(before[j++].bounds);
  }
  // What remains in one list has no partner in the other, so it is new or gone.
  for (; i < now.size(); ++i) AddDamage(now[i].bounds);
  for (; j < before.size(); ++j) AddDamage(before[j].bounds);
  MergeDamage();
}

void Renderer::UploadDamage(std::size_t item) {
  if (uploads_.empty()) return;
  const ui::BatchList& list = lists_[current_];
  const ui::DrawItem& d = list.drawItems()[item];
  const platform::RenderBatch& b = list.batches()[d.batch];
  for (const Upload& up : uploads_) {
    if (up.texture != b.texture) continue;
    const ItemKey& key = keys_[current_][item];
    // An upright quad shows the texture stretched over its box: the uploaded area lands on
    // the matching part of it. Anything else is damaged whole.
    platform::ClipRect area = key.bounds;
    if (d.vertexCount == 4 && up.width > 0 && up.height > 0) {
      const platform::RenderVertex* v = b.vertices.data() + d.firstVertex;
      float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
      bool upright = true;
      for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, v[k].x);
        x1 = std::max(x1, v[k].x);
        y0 = std::min(y0, v[k].y);
        y1 = std::max(y1, v[k].y);
      }
      for (int k = 0; k < 4 && upright; ++k) {
        // u must follow x and v follow y, in either direction.
        for (int m = 0; m < 4; ++m) {
          // A quad turned by 90 degrees fails this, because there u changes along y; the formulas
          // below would map its area to the wrong place.
          if ((v[k].x == v[m].x) != (v[k].u == v[m].u) || (v[k].y == v[m].y) != (v[k].v == v[m].v)) upright = false;
        }
      }
      if (upright && x1 > x0 && y1 > y0) {
        // Texture coordinates at the box's left and bottom edges, and their steps.
        const platform::RenderVertex* left = v;
        const platform::RenderVertex* bottom = v;
        for (int k = 1; k < 4; ++k) {
          if (v[k].x < left->x) left = &v[k];
          if (v[k].y < bottom->y) bottom = &v[k];
        }
        float uL = left->u, uR = uL, vB = bottom->v, vT = vB;
        for (int k = 0; k < 4; ++k) {
          if (v[k].x != left->x) uR = v[k].u;
          if (v[k].y != bottom->y) vT = v[k].v;
        }
        // Linear from the left edge to the right: with a texture 100 pixels wide shown whole from
        // x 200 to 400, uploaded columns 25 to 50 have u 0.25 to 0.5 and land on x 250 to 300.
        auto toX = [&](float u) { return x0 + (u - uL) / (uR - uL) * (x1 - x0); };
        auto toY = [&](float t) { return y0 + (t - vB) / (vT - vB) * (y1 - y0); };
        // A quad that shows a single column or row of the texture would divide by zero in toX or
        // toY, so it keeps its full bounds.
        if (uR != uL && vT != vB) {
          const float ua = static_cast<float>(up.area.x) / up.width, ub = static_cast<float>(up.area.xMax()) / up.width;
          const float va = static_cast<float>(up.area.y) / up.height,
                      vb = static_cast<float>(up.area.yMax()) / up.height;
          // On a mirrored quad u falls as x grows, so the two ends can come out swapped.
          const float sx0 = std::min(toX(ua), toX(ub)), sx1 = std::max(toX(ua), toX(ub));
          const float sy0 = std::min(toY(va), toY(vb)), sy1 = std::max(toY(va), toY(vb));
          // Two pixels are added on each side, so 250 to 300 becomes 248 to 302, and the item's
          // bounds then cut off what lies outside the screen or its clip.
          const int ax0 = Floor(sx0) - 2, ay0 = Floor(sy0) - 2;
          area = Intersect({ax0, ay0, Ceil(sx1) + 2 - ax0, Ceil(sy1) + 2 - ay0}, key.bounds);
        }
      }
    }
    AddDamage(area);
  }
}

void Renderer::AddDamage(const platform::ClipRect& r) {
  // Keeps damage_ free of empty rectangles, which Union and the costs in MergeDamage rely on.
  if (Empty(r)) return;
  for (platform::ClipRect& d : damage_) {
    // Inside one already there: nothing to add. Around one: it grows to this.
    if (Area(Intersect(d, r)) == Area(r)) return;
    // Other rectangles may now lie inside the grown one as well. They are not looked for here;
    // MergeDamage joins such a pair, since that adds no pixels.
    if (Area(Intersect(d, r)) == Area(d)) {
      d = r;
      return;
    }
  }
  damage_.push_back(r);
}

void Renderer::MergeDamage() {
  // Overlapping rectangles are joined when that adds little, then the closest pairs until few
  // are left: every rectangle costs the backend a pass over the frame's primitives. A frame
  // where very much changed (a scrolled list) gets one rectangle around it all.
  constexpr std::size_t kManyRects = 48;
  // Also bounds the work below, where each round compares all pairs.
  if (damage_.size() > kManyRects) {
    for (std::size_t k = 1; k < damage_.size(); ++k) damage_[0] = Union(damage_[0], damage_[k]);
    damage_.resize(1);
    return;
  }
  for (bool merged = true; merged && damage_.size() > 1;) {
    merged = false;
    std::size_t bestA = 0, bestB = 0;
    std::int64_t bestCost = -1;
    for (std::size_t a = 0; a < damage_.size(); ++a)
      for (std::size_t b = a + 1; b < damage_.size(); ++b) {
        // The pixels the joined box would add beyond what the two already cover. Two 10 x 10
        // squares side by side cost 200 - 100 - 100 = 0; with a gap of 10 between them the box has
        // 300 and the cost is 100.
        const std::int64_t cost = Area(Union(damage_[a], damage_[b])) - Area(damage_[a]) - Area(damage_[b]) +
                                  Area(Intersect(damage_[a], damage_[b]));
        if (bestCost < 0 || cost < bestCost) {
          bestCost = cost;
          bestA = a;
          bestB = b;
        }
      }
    // A pair that adds nothing is joined at any count. One that adds pixels is joined only while
    // there are more than kMaxDamageRects, cheapest first.
    if (bestCost <= 0 || damage_.size() > kMaxDamageRects) {
      damage_[bestA] = Union(damage_[bestA], damage_[bestB]);
      // bestB is greater than bestA, so erasing it does not shift the joined rectangle.
      damage_.erase(damage_.begin() + static_cast<long>(bestB));
      merged = true;
    }
  }
}

void Renderer::ReleaseDeadTextures() {
  released_.clear();
  CollectReleasedTextures(released_);
  for (std::uint64_t id : released_)
    if (uploaded_.erase(id) > 0) backend_.ReleaseTexture(id);
  // A picture that is only shown and has not been drawn for a while leaves the backend too:
  // it is decoded from its file again should it come back on screen. So the backend holds the
  // pictures on screen, not every picture ever shown (a page's tile in one screen, a kept
  // picture in another).
  if (frameStamp_ % kUnusedCheckFrames != 0) return;
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    if (frameStamp_ - it->second.frame >= kUnusedCheckFrames) {
      const TexturePtr texture = FindTexture(it->first);
      if (texture && texture->releaseAfterUpload && texture->file()) {
        backend_.ReleaseTexture(it->first);
        texture->ReleasePixels();
        it = uploaded_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
  if (!hasDrawn()) {
    error = "no frame has been drawn yet";
    return false;
  }
  return backend_.SaveScreenshot(path, error);
}

}  // namespace engine
