#include "platform/backend/sdl_frame_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/log.h"

namespace platform {

SdlFrameDrawer::SdlFrameDrawer(SDL_Renderer* renderer, bool linear) : renderer_(renderer), linear_(linear) {}

SdlFrameDrawer::~SdlFrameDrawer() {
  for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
}

void SdlFrameDrawer::Upload(const PixelUpload& upload) {
  if (upload.texture == 0 || upload.width <= 0 || upload.height <= 0 || !upload.rgba) return;
  Entry& e = textures_[upload.texture];
  bool whole = false;
  if (!e.texture || e.width != upload.width || e.height != upload.height) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, upload.width, upload.height);
    e.width = upload.width;
    e.height = upload.height;
    if (!e.texture) {
      log::Error(std::string("Texture of ") + std::to_string(upload.width) + " x " + std::to_string(upload.height) +
                 " could not be made: " + SDL_GetError());
      textures_.erase(upload.texture);
      return;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // A new texture holds nothing yet, whatever area was asked for.
    whole = true;
  }
  int x0 = whole ? 0 : std::clamp(upload.area.x, 0, e.width);
  int y0 = whole ? 0 : std::clamp(upload.area.y, 0, e.height);
  int x1 = whole ? e.width : std::clamp(upload.area.x + upload.area.width, 0, e.width);
  int y1 = whole ? e.height : std::clamp(upload.area.y + upload.area.height, 0, e.height);
  if (x1 <= x0 || y1 <= y0) return;
  // The engine's rows run bottom to top and SDL's top to bottom: the area's rows are copied
  // in reverse order, and only the area's.
  const int w = x1 - x0, h = y1 - y0;
  const SDL_Rect rect{x0, e.height - y1, w, h};
  const std::size_t srcPitch = static_cast<std::size_t>(e.width) * 4;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  flipped_.resize(rowBytes * static_cast<std::size_t>(h));
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* src =
        upload.rgba + static_cast<std::size_t>(y1 - 1 - r) * srcPitch + static_cast<std::size_t>(x0) * 4;
    std::memcpy(flipped_.data() + static_cast<std::size_t>(r) * rowBytes, src, rowBytes);
  }
  if (SDL_UpdateTexture(e.texture, &rect, flipped_.data(), static_cast<int>(rowBytes)) != 0)
    log::Error(std::string("Texture upload failed: ") + SDL_GetError());
}

void SdlFrameDrawer::Release(std::uint64_t texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

}  // namespace

bool SdlFrameDrawer::MatchQuad(const int* idx, const Entry* texture, QuadCopy& out) const {
  // Two triangles over four distinct vertices that share a diagonal.
  int corner[4];
  int n = 0;
  for (int k = 0; k < 6; ++k) {
    bool seen = false;
    for (int j = 0; j < n; ++j) seen = seen || corner[j] == idx[k];
    if (seen) continue;
    if (n == 4) return false;
    corner[n++] = idx[k];
  }
  int shared = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 3; b < 6; ++b) shared += idx[a] == idx[b];
  if (n != 4 || shared != 2) return false;
  for (int c : corner)
    if (c < 0 || c >= static_cast<int>(vertices_.size())) return false;

  const SDL_Vertex& first = vertices_[static_cast<std::size_t>(corner[0])];
  float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
  for (int c : corner) {
    const SDL_FPoint& p = vertices_[static_cast<std::size_t>(c)].position;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!(x1 > x0) || !(y1 > y0)) return false;

  // Each vertex on its own corner of the box and one colour for all four; the texture
  // coordinates follow the box's axes, straight or turned a quarter (a rect on its side).
  bool left[4], top[4];
  int corners = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& v = vertices_[static_cast<std::size_t>(corner[i])];
    left[i] = Near(v.position.x, x0);
    top[i] = Near(v.position.y, y0);
    if (!(left[i] || Near(v.position.x, x1)) || !(top[i] || Near(v.position.y, y1))) return false;
    if (std::memcmp(&v.color, &first.color, sizeof(SDL_Color)) != 0) return false;
    corners |= 1 << ((left[i] ? 0 : 1) + (top[i] ? 0 : 2));
  }
  if (corners != 15) return false;
  // u by the side a vertex is on and v by its height, or the other way round when turned:
  // a[0], a[1] is the coordinate at the low and high end of one axis, b of the other.
  auto follows = [&](bool turned, float (&a)[2], float (&b)[2]) {
    a[0] = a[1] = b[0] = b[1] = NAN;
    for (int i = 0; i < 4; ++i) {
      const SDL_FPoint& t = vertices_[static_cast<std::size_t>(corner[i])].tex_coord;
      float& u = a[turned ? (top[i] ? 0 : 1) : (left[i] ? 0 : 1)];
      float& w = b[turned ? (left[i] ? 0 : 1) : (top[i] ? 0 : 1)];
      if (std::isnan(u)) u = t.x;
      if (std::isnan(w)) w = t.y;
      if (!Near(u, t.x) || !Near(w, t.y)) return false;
    }
    return true;
  };
  float us[2], vs[2];
  const bool turned = !follows(false, us, vs);
  if (turned && !follows(true, us, vs)) return false;

  out.dst = {x0, y0, x1 - x0, y1 - y0};
  out.color = first.color;
  out.flip = SDL_FLIP_NONE;
  out.turned = turned;
  if (!texture) return true;
  // The source is in whole texels: a quad that cuts texels goes as triangles.
  const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  const float sx0 = std::min(us[0], us[1]) * tw, sx1 = std::max(us[0], us[1]) * tw;
  const float sy0 = std::min(vs[0], vs[1]) * th, sy1 = std::max(vs[0], vs[1]) * th;
  for (float p : {sx0, sx1, sy0, sy1})
    if (!Near(p, std::round(p))) return false;
  out.src = {static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
             static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
  if (out.src.w <= 0 || out.src.h <= 0 || out.src.x < 0 || out.src.y < 0 || out.src.x + out.src.w > texture->width ||
      out.src.y + out.src.h > texture->height)
    return false;
  // Straight: the texture's left on the box's left (else flipped), its top on the box's top.
  // Turned: a quarter turn clockwise puts the texture's left on the box's top and its top on
  // the box's right; the flips (applied before the turn) cover the other three ways.
  out.flip = static_cast<SDL_RendererFlip>((us[0] > us[1] ? SDL_FLIP_HORIZONTAL : 0) |
                                           ((turned ? vs[1] > vs[0] : vs[0] > vs[1]) ? SDL_FLIP_VERTICAL : 0));
  return true;
}

void SdlFrameDrawer::DrawCopy(const QuadCopy& q, const Entry* texture) {
  // Edges snap to whole pixels, the same way for every quad, so quads that share an edge
  // (a nine-slice frame, a row of tiles) meet without a seam.
  const int x0 = static_cast<int>(std::lround(q.dst.x)), y0 = static_cast<int>(std::lround(q.dst.y));
  const int x1 = static_cast<int>(std::lround(q.dst.x + q.dst.w)),
            y1 = static_cast<int>(std::lround(q.dst.y + q.dst.h));
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
    SDL_RenderFillRect(renderer_, &dst);
    return;
  }
  SDL_SetTextureColorMod(texture->texture, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(texture->texture, q.color.a);
  if (q.turned) {
    // The copy is made across the box's height and turned a quarter about its centre.
    const float w = static_cast<float>(dst.h), h = static_cast<float>(dst.w);
    const SDL_FRect across{static_cast<float>(x0 + x1) * 0.5f - w * 0.5f, static_cast<float>(y0 + y1) * 0.5f - h * 0.5f,
                           w, h};
    SDL_RenderCopyExF(renderer_, texture->texture, &q.src, &across, 90.0, nullptr, q.flip);
  } else {
    SDL_RenderCopyEx(renderer_, texture->texture, &q.src, &dst, 0.0, nullptr, q.flip);
  }
  // Triangles of this texture take their tint from their vertices alone.
  SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture->texture, 255);
}

void SdlFrameDrawer::FlushTriangles(const Entry* texture) {
  if (pending_.empty()) return;
  if (SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, vertices_.data(),
                         static_cast<int>(vertices_.size()), pending_.data(), static_cast<int>(pending_.size())) != 0)
    log::Error(std::string("Drawing triangles failed: ") + SDL_GetError());
  pending_.clear();
}

void SdlFrameDrawer::Draw(float r, float g, float b, std::span<const RenderBatch> batches, int outputHeight) {
  auto byte = [](float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, byte(r), byte(g), byte(b), 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  const float h = static_cast<float>(outputHeight);
  for (const RenderBatch& batch : batches) {
    if (batch.vertices.empty() || batch.indices.size() < 3) continue;
    if (batch.clipped) {
      // SDL reads an empty clip rectangle as "no clipping": an empty clip draws nothing.
      if (batch.clip.width <= 0 || batch.clip.height <= 0) continue;
      const SDL_Rect clip{batch.clip.x, outputHeight - (batch.clip.y + batch.clip.height), batch.clip.width,
                          batch.clip.height};
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const Entry* texture = nullptr;
    if (batch.texture != 0) {
      auto it = textures_.find(batch.texture);
      if (it == textures_.end()) {
        if (!warnedMissing_) log::Warning("A batch names a texture that was never uploaded; it is drawn untextured");
        warnedMissing_ = true;
      } else {
        texture = &it->second;
      }
    }
    // Plain rectangles blend by the renderer's mode, textured ones by their texture's.
    const SDL_BlendMode blend = batch.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    if (texture) SDL_SetTextureBlendMode(texture->texture, blend);
    vertices_.resize(batch.vertices.size());
    for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
      const RenderVertex& v = batch.vertices[i];
      vertices_[i].position = {v.x, h - v.y};
      vertices_[i].color = {v.r, v.g, v.b, v.a};
      vertices_[i].tex_coord = {v.u, 1.0f - v.v};
    }
    // Upright rectangles (nearly everything a UI draws) are drawn as copies: exact texels
    // and far quicker in the software renderer. Anything else goes as triangles, in order.
    const std::size_t count = batch.indices.size() - batch.indices.size() % 3;
    QuadCopy quad;
    for (std::size_t k = 0; k < count;) {
      if (k + 6 <= count && MatchQuad(batch.indices.data() + k, texture, quad)) {
        FlushTriangles(texture);  // what came before goes first
        DrawCopy(quad, texture);
        k += 6;
        continue;
      }
      pending_.insert(pending_.end(), batch.indices.begin() + static_cast<long>(k),
                      batch.indices.begin() + static_cast<long>(k + 3));
      k += 3;
    }
    FlushTriangles(texture);
    if (texture && blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlFrameDrawer::ReadFrame(int width, int height, Image& out, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "there is no frame to read";
    return false;
  }
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4) != 0) {
    error = std::string("reading the frame failed: ") + SDL_GetError();
    out = {};
    return false;
  }
  // The frame has no transparency: what was read is what the screen shows.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

bool WritePngFile(const std::string& path, const Image& image, std::string& error) {
  std::vector<std::uint8_t> png = EncodePng(image, error);
  if (png.empty()) return false;
  std::filesystem::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder " + p.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  f.close();
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace platform
