// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The offscreen backend: the software compositor drawing into a frame in memory. It needs no
// display and no video driver, steps time by the fixed frame of its options and takes its
// input only from InjectEvent, so a scripted session repeats exactly.
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/compositor_backend.h"

namespace platform {
namespace {

class OffscreenBackend final : public CompositorBackend {
 public:
  OffscreenBackend(int width, int height, float fixedFrame) : fixedFrame_(fixedFrame) {
    compositor_.Resize(width, height);
  }

  bool headless() const override { return true; }

  void PollEvents(std::vector<InputEvent>& out) override {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
  }

  float FrameSeconds() override { return fixedFrame_; }

  void InjectEvent(const InputEvent& e) override { queue_.push_back(e); }

 private:
  float fixedFrame_;
  std::vector<InputEvent> queue_;  // keeps its room from frame to frame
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
  return std::make_unique<OffscreenBackend>(options.width, options.height, options.fixedFrame);
}

}  // namespace platform
