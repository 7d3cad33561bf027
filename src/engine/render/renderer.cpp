#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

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

Renderer::Renderer(Engine& engine, platform::Backend& backend) : engine_(engine), backend_(backend) {
  engine_.AddSystem(this);
}

Renderer::~Renderer() {
  engine_.RemoveSystem(this);
  for (auto& [id, u] : uploaded_) backend_.ReleaseTexture(id);
}

void Renderer::Render() {
  const auto start = Clock::now();
  ui::CollectCanvasDrawOrder(units_);
  const auto laidOut = Clock::now();

  // Cameras by depth; few enough that an insertion sort (which never allocates) is right.
  cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
  for (std::size_t i = 1; i < cameras_.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
      std::swap(cameras_[j], cameras_[j - 1]);

  batches_.Clear();
  Color clear = Color::black();
  for (std::size_t i = 0; i < cameras_.size(); ++i) {
    const Camera& camera = *cameras_[i];
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
      if (i == 0)
        clear = camera.backgroundColor;
      else
        DrawClear(camera.backgroundColor);
    }
    BuildMeshBatches(camera, batches_);
    DrawSprites(camera);
    for (Canvas* unit : units_)
      if (unit->renderCamera() == &camera) ui::BuildCanvasBatches(*unit, batches_);
  }
  // Overlays, and canvases whose camera is not drawing, go over everything.
  for (Canvas* unit : units_) {
    const Camera* camera = unit->renderCamera();
    if (!camera || std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
      ui::BuildCanvasBatches(*unit, batches_);
  }
  const auto built = Clock::now();

  stats_ = {};
  UploadTextures();
  ReleaseDeadTextures();
  const auto uploaded = Clock::now();

  backend_.Draw(clear.r, clear.g, clear.b, batches_.batches());
  const auto drawn = Clock::now();
  ++frames_;

  stats_.layoutSeconds = Elapsed(start, laidOut);
  stats_.buildSeconds = Elapsed(laidOut, built);
  stats_.uploadSeconds = Elapsed(built, uploaded);
  stats_.drawSeconds = Elapsed(uploaded, drawn);
  stats_.batches = static_cast<int>(batches_.size());
  for (const auto& b : batches_.batches()) stats_.vertices += static_cast<int>(b.vertices.size());
}

void Renderer::DrawClear(const Color& colour) {
  // A later camera that clears paints its colour over what the earlier ones drew.
  const float w = static_cast<float>(std::max(1, Screen::width)), h = static_cast<float>(std::max(1, Screen::height));
  Color32 c = Color(colour.r, colour.g, colour.b, 1);
  platform::RenderBatch& b = batches_.Next(0, false, {});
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
    if (layer < 0 || layer > 31 || !((static_cast<unsigned>(camera.cullingMask) >> layer) & 1u)) continue;
    const float distance = camera.WorldToCameraPoint(s->transform().position()).z;
    sprites_.push_back({s, s->sortingOrder, distance, index});
  }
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
      const int wx0 = static_cast<int>(std::lround(window.xMin())), wy0 = static_cast<int>(std::lround(window.yMin()));
      clip = {wx0, wy0, std::max(0, static_cast<int>(std::lround(window.xMax())) - wx0),
              std::max(0, static_cast<int>(std::lround(window.yMax())) - wy0)};
    }
    const Color32 c = s.color;
    platform::RenderBatch& b = batches_.Next(TextureId(s.sprite->texture), clipped, clip);
    const int base = static_cast<int>(b.vertices.size());
    for (int k = 0; k < 4; ++k) b.vertices.push_back(Vertex(screen[k], uvs[k], c));
    for (int k : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + k);
  }
}

void Renderer::UploadTextures() {
  ++frameStamp_;
  for (const platform::RenderBatch& batch : batches_.batches()) {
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
    up.rgba = reinterpret_cast<const std::uint8_t*>(texture->data().data());
    const RectInt area = texture->TakeUploadArea();
    if (isNew || u.width != up.width || u.height != up.height) {
      up.area = {0, 0, up.width, up.height};
      u.width = up.width;
      u.height = up.height;
    } else if (!area.empty()) {
      up.area = {area.x, area.y, area.width, area.height};
    } else {
      continue;
    }
    backend_.UploadTexture(up);
    ++stats_.uploads;
    stats_.uploadedPixels += static_cast<std::int64_t>(up.area.width) * up.area.height;
  }
}

void Renderer::ReleaseDeadTextures() {
  released_.clear();
  CollectReleasedTextures(released_);
  for (std::uint64_t id : released_)
    if (uploaded_.erase(id) > 0) backend_.ReleaseTexture(id);
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
  if (!hasDrawn()) {
    error = "no frame has been drawn yet";
    return false;
  }
  return backend_.SaveScreenshot(path, error);
}

}  // namespace engine
