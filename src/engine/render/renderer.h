// Renderer: the system that draws each frame through the backend. Cameras draw in depth
// order (the first clears the screen with its background colour), each with its world
// sprites (by sortingOrder, then far to near) and then its camera canvases; overlay canvases
// draw last. Textures are uploaded whole when first seen or resized, afterwards only the
// rectangle their Apply marked; backend copies of dead textures are released.
// An unchanged frame allocates nothing: every list keeps its storage.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/graphics/color.h"
#include "engine/ui/canvas_batches.h"
#include "platform/backend/backend.h"

namespace engine {

class Camera;
class Canvas;
class SpriteRenderer;

class Renderer : public System {
 public:
  // What the last frame took, for benchmarks and tests.
  struct FrameStats {
    double layoutSeconds = 0;  // canvas sizes and layout groups
    double buildSeconds = 0;   // sprites and canvases to triangles
    double uploadSeconds = 0;  // texture uploads
    double drawSeconds = 0;    // the backend drawing the batches
    int batches = 0;
    int vertices = 0;
    int uploads = 0;
    std::int64_t uploadedPixels = 0;
  };

  // Registers with the engine, which must outlive it; the backend must too.
  Renderer(Engine& engine, platform::Backend& backend);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render() override;

  // The last drawn frame as a PNG file (parent folders are made). False before any frame.
  bool SaveScreenshot(const std::string& path, std::string& error);
  bool hasDrawn() const { return frames_ > 0; }
  int framesDrawn() const { return frames_; }
  const FrameStats& stats() const { return stats_; }
  // The batches of the last frame, in draw order.
  std::span<const platform::RenderBatch> lastBatches() const { return batches_.batches(); }

 private:
  struct Uploaded {
    int width = 0, height = 0;
    std::uint64_t frame = 0;  // the last frame that checked it
  };
  struct SpriteEntry {
    SpriteRenderer* sprite;
    int order;
    float distance;
    std::size_t index;
  };

  void DrawSprites(const Camera& camera);
  void DrawClear(const Color& colour);
  void UploadTextures();
  void ReleaseDeadTextures();

  Engine& engine_;
  platform::Backend& backend_;
  ui::BatchList batches_;
  std::vector<Canvas*> units_;
  std::vector<Camera*> cameras_;
  std::vector<SpriteEntry> sprites_;
  std::vector<std::uint64_t> released_;
  std::unordered_map<std::uint64_t, Uploaded> uploaded_;
  std::uint64_t frameStamp_ = 0;
  int frames_ = 0;
  FrameStats stats_;
};

}  // namespace engine
