// The offscreen backend: SDL's software renderer drawing into a memory surface. It needs no
// display and no video driver, steps time by the fixed frame of its options and takes its
// input only from InjectEvent, so a scripted session repeats exactly.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl_frame_drawer.h"

namespace platform {
namespace {

class OffscreenBackend final : public Backend {
 public:
  OffscreenBackend(SDL_Surface* surface, SDL_Renderer* renderer, float fixedFrame)
      : surface_(surface),
        renderer_(renderer),
        drawer_(std::make_unique<SdlFrameDrawer>(renderer, false)),
        fixedFrame_(fixedFrame) {}

  ~OffscreenBackend() override {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  bool headless() const override { return true; }
  int width() const override { return surface_->w; }
  int height() const override { return surface_->h; }

  void PollEvents(std::vector<InputEvent>& out) override {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
  }

  void UploadTexture(const PixelUpload& upload) override { drawer_->Upload(upload); }
  void ReleaseTexture(std::uint64_t texture) override { drawer_->Release(texture); }

  void Draw(float r, float g, float b, std::span<const RenderBatch> batches) override {
    drawer_->Draw(r, g, b, batches, surface_->h);
    SDL_RenderFlush(renderer_);
    drawn_ = true;
  }

  bool SaveScreenshot(const std::string& path, std::string& error) override {
    if (!drawn_) {
      error = "no frame has been drawn yet";
      return false;
    }
    Image image;
    if (!drawer_->ReadFrame(surface_->w, surface_->h, image, error)) return false;
    return WritePngFile(path, image, error);
  }

  float FrameSeconds() override { return fixedFrame_; }

  void InjectEvent(const InputEvent& e) override { queue_.push_back(e); }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlFrameDrawer> drawer_;
  float fixedFrame_;
  std::vector<InputEvent> queue_;  // keeps its room from frame to frame
  bool drawn_ = false;
};

}  // namespace

std::unique_ptr<Backend> CreateOffscreenBackend(const BackendOptions& options, std::string& error) {
  if (options.width <= 0 || options.height <= 0 || options.width > 16384 || options.height > 16384) {
    error = "the offscreen size must be between 1 x 1 and 16384 x 16384";
    return nullptr;
  }
  if (!(options.fixedFrame > 0)) {
    error = "the offscreen frame length must be above zero";
    return nullptr;
  }
  // ARGB8888 is the software blitter's own format: blending and scaling into it take SDL's
  // fast paths (about twice as quick as into RGBA).
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot make the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<OffscreenBackend>(surface, renderer, options.fixedFrame);
}

}  // namespace platform
