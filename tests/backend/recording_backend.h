// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A backend that draws nothing and records what it was given: texture uploads (with their
// areas), releases and the batches and damage of each frame. Renderer tests read the record.
// Given a refresh, it passes for a window's backend that shows frames at that pace.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/backend.h"

namespace cbtest {

class RecordingBackend final : public platform::Backend {
 public:
  struct Upload {
    std::uint64_t texture;
    int width, height;
    platform::ClipRect area;
    bool lend = false;
    const std::uint8_t* rgba = nullptr;
  };

  RecordingBackend(int w = 320, int h = 200, double refresh = 0) : w_(w), h_(h), refresh_(refresh) {}

  std::vector<Upload> uploads;
  std::vector<std::uint64_t> releases;
  std::vector<platform::RenderBatch> lastFrame;
  std::vector<platform::ClipRect> lastDamage;
  float clear[3] = {0, 0, 0};
  int frames = 0;

  bool headless() const override { return refresh_ == 0; }
  double RefreshSeconds() const override { return refresh_; }
  int width() const override { return w_; }
  int height() const override { return h_; }
  void PollEvents(std::vector<platform::InputEvent>& out) override {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
  }
  void UploadTexture(const platform::PixelUpload& u) override {
    uploads.push_back({u.texture, u.width, u.height, u.area, u.lend, u.rgba});
  }
  void ReleaseTexture(std::uint64_t texture) override { releases.push_back(texture); }
  void Redraw(float r, float g, float b, std::span<const platform::RenderBatch> batches,
              std::span<const platform::ClipRect> damage) override {
    clear[0] = r;
    clear[1] = g;
    clear[2] = b;
    lastFrame.assign(batches.begin(), batches.end());
    lastDamage.assign(damage.begin(), damage.end());
    ++frames;
  }
  bool SaveScreenshot(const std::string&, std::string& error) override {
    error = "a recording backend keeps no pictures";
    return false;
  }
  float FrameSeconds() override { return 1.0f / 60.0f; }
  void InjectEvent(const platform::InputEvent& e) override { queue_.push_back(e); }

 private:
  int w_, h_;
  double refresh_;
  std::vector<platform::InputEvent> queue_;
};

}  // namespace cbtest
