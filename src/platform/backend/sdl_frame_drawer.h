// SdlFrameDrawer: the drawing both SDL backends share. It keeps the backend's textures (top
// row first, as SDL expects, so v is flipped; the software renderer then draws an upright
// quad as a plain copy), draws batches of triangles with their clip rectangles, and reads the
// frame back. Internal to src/platform/backend: only the backends include it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/image_codec.h"

namespace platform {

class SdlFrameDrawer {
 public:
  // The renderer stays the caller's; linear picks smooth texture sampling.
  SdlFrameDrawer(SDL_Renderer* renderer, bool linear);
  ~SdlFrameDrawer();
  SdlFrameDrawer(const SdlFrameDrawer&) = delete;
  SdlFrameDrawer& operator=(const SdlFrameDrawer&) = delete;

  void Upload(const PixelUpload& upload);
  void Release(std::uint64_t texture);
  // Clears the current target and draws the batches; outputHeight flips y.
  void Draw(float r, float g, float b, std::span<const RenderBatch> batches, int outputHeight);
  // Reads the current target (top row first, as image files store it).
  bool ReadFrame(int width, int height, Image& out, std::string& error);

  int textureCount() const { return static_cast<int>(textures_.size()); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  struct QuadCopy {
    SDL_Rect src{};
    SDL_FRect dst{};
    SDL_Color color{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool turned = false;  // the texture lies a quarter turn round in the box
  };
  // Whether two triangles (six indices) form an upright rectangle in one colour whose texture
  // coordinates fall on whole texels, straight or a quarter turn round: such a quad is drawn
  // as a rectangle copy.
  bool MatchQuad(const int* indices, const Entry* texture, QuadCopy& out) const;
  void DrawCopy(const QuadCopy& quad, const Entry* texture);
  void FlushTriangles(const Entry* texture);

  SDL_Renderer* renderer_;
  bool linear_;
  std::unordered_map<std::uint64_t, Entry> textures_;
  std::vector<SDL_Vertex> vertices_;   // reused from frame to frame
  std::vector<std::uint8_t> flipped_;  // an upload's rows, top row first
  std::vector<int> pending_;           // triangles waiting to be drawn together
  bool warnedMissing_ = false;
};

// Writes an image as a PNG file, making its parent folders.
bool WritePngFile(const std::string& path, const Image& image, std::string& error);

}  // namespace platform
