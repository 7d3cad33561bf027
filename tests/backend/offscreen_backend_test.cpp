// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The offscreen backend: triangles land where their screen points say (origin bottom-left),
// textures keep their bottom row first, clips hold, and uploads change only their area.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backend/screenshot.h"
#include "platform/backend/backend.h"

namespace {

using cbtest::Rgb;
using cbtest::Screenshot;
using platform::RenderBatch;

using cbtest::Offscreen;

// A rectangle of two triangles; uv spans the whole texture.
RenderBatch Quad(float x0, float y0, float x1, float y1, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                 std::uint64_t texture = 0) {
  RenderBatch batch;
  batch.texture = texture;
  batch.vertices = {{x0, y0, 0, 0, r, g, b, 255},
                    {x0, y1, 0, 1, r, g, b, 255},
                    {x1, y1, 1, 1, r, g, b, 255},
                    {x1, y0, 1, 0, r, g, b, 255}};
  batch.indices = {0, 1, 2, 0, 2, 3};
  return batch;
}

TEST(OffscreenBackend, DrawsInScreenPointsFromTheBottomLeft) {
  auto backend = Offscreen(64, 48);
  ASSERT_TRUE(backend);
  EXPECT_TRUE(backend->headless());
  EXPECT_EQ(backend->width(), 64);
  EXPECT_EQ(backend->height(), 48);
  EXPECT_FLOAT_EQ(backend->FrameSeconds(), 1.0f / 60.0f);

  std::vector<RenderBatch> batches = {Quad(0, 0, 16, 8, 255, 0, 0)};
  backend->Draw(0, 0, 1, batches);
  Screenshot shot = Screenshot::Of(*backend);
  ASSERT_EQ(shot.width(), 64);
  EXPECT_EQ(shot.At(2, 2), (Rgb{255, 0, 0}));   // bottom-left corner is red
  EXPECT_EQ(shot.At(2, 45), (Rgb{0, 0, 255}));  // top-left is the clear colour
  EXPECT_EQ(shot.At(20, 2), (Rgb{0, 0, 255}));
}

TEST(OffscreenBackend, KeepsTheOrderOfRectanglesAndTrianglesInABatch) {
  // Red everywhere, a green triangle over the lower-left half, a blue square on top of it.
  auto backend = Offscreen(40, 40);
  ASSERT_TRUE(backend);
  RenderBatch batch = Quad(0, 0, 40, 40, 255, 0, 0);
  const int base = static_cast<int>(batch.vertices.size());
  batch.vertices.push_back({0, 0, 0, 0, 0, 255, 0, 255});
  batch.vertices.push_back({0, 40, 0, 0, 0, 255, 0, 255});
  batch.vertices.push_back({40, 0, 0, 0, 0, 255, 0, 255});
  batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2});
  RenderBatch square = Quad(4, 4, 12, 12, 0, 0, 255);
  const int next = static_cast<int>(batch.vertices.size());
  for (auto v : square.vertices) batch.vertices.push_back(v);
  for (int i : square.indices) batch.indices.push_back(next + i);
  std::vector<RenderBatch> batches = {batch};
  backend->Draw(0, 0, 0, batches);
  Screenshot shot = Screenshot::Of(*backend);
  EXPECT_EQ(shot.At(35, 35), (Rgb{255, 0, 0}));
  EXPECT_EQ(shot.At(20, 5), (Rgb{0, 255, 0}));
  EXPECT_EQ(shot.At(8, 8), (Rgb{0, 0, 255}));
}

TEST(OffscreenBackend, ClipsBatchesAndDrawsNothingForAnEmptyClip) {
  auto backend = Offscreen(40, 40);
  ASSERT_TRUE(backend);
  RenderBatch clipped = Quad(0, 0, 40, 40, 0, 255, 0);
  clipped.clipped = true;
  clipped.clip = {10, 20, 10, 5};  // x 10..20, y 20..25
  RenderBatch empty = Quad(0, 0, 40, 40, 255, 0, 0);
  empty.clipped = true;
  empty.clip = {5, 5, 0, 0};
  std::vector<RenderBatch> batches = {clipped, empty};
  backend->Draw(0, 0, 0, batches);
  Screenshot shot = Screenshot::Of(*backend);
  EXPECT_EQ(shot.At(15, 22), (Rgb{0, 255, 0}));
  EXPECT_FALSE(shot.AnyIn(0, 0, 40, 20, {0, 255, 0}));   // below the clip
  EXPECT_FALSE(shot.AnyIn(0, 25, 40, 40, {0, 255, 0}));  // above it
  EXPECT_FALSE(shot.AnyIn(0, 0, 10, 40, {0, 255, 0}));
  EXPECT_FALSE(shot.AnyIn(20, 0, 40, 40, {0, 255, 0}));
  EXPECT_FALSE(shot.AnyIn(0, 0, 40, 40, {255, 0, 0}));  // an empty clip is not "no clip"
}

TEST(OffscreenBackend, UploadsKeepTheBottomRowFirstAndChangeOnlyTheirArea) {
  // A 2 x 2 texture: bottom row red, green; top row blue, white. Drawn 20 x 20 at the origin.
  auto backend = Offscreen(20, 20);
  ASSERT_TRUE(backend);
  std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  backend->UploadTexture({7, 2, 2, pixels.data(), {0, 0, 2, 2}});
  std::vector<RenderBatch> batches = {Quad(0, 0, 20, 20, 255, 255, 255, 7)};
  backend->Draw(0, 0, 0, batches);
  Screenshot first = Screenshot::Of(*backend);
  EXPECT_EQ(first.At(5, 5), (Rgb{255, 0, 0}));
  EXPECT_EQ(first.At(15, 5), (Rgb{0, 255, 0}));
  EXPECT_EQ(first.At(5, 15), (Rgb{0, 0, 255}));
  EXPECT_EQ(first.At(15, 15), (Rgb{255, 255, 255}));

  // Every pixel changes in memory, but only the top-right one is uploaded.
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 0;
  backend->UploadTexture({7, 2, 2, pixels.data(), {1, 1, 1, 1}});
  backend->Draw(0, 0, 0, batches);
  Screenshot second = Screenshot::Of(*backend);
  EXPECT_EQ(second.At(5, 5), (Rgb{255, 0, 0}));
  EXPECT_EQ(second.At(15, 5), (Rgb{0, 255, 0}));
  EXPECT_EQ(second.At(5, 15), (Rgb{0, 0, 255}));
  EXPECT_EQ(second.At(15, 15), (Rgb{0, 0, 0}));

  // A released texture draws as plain vertex colour.
  backend->ReleaseTexture(7);
  backend->Draw(0, 0, 0, batches);
  EXPECT_EQ(Screenshot::Of(*backend).At(5, 5), (Rgb{255, 255, 255}));
}

TEST(OffscreenBackend, GivesInjectedEventsBackInOrderOnce) {
  auto backend = Offscreen(10, 10);
  ASSERT_TRUE(backend);
  platform::InputEvent down{platform::InputEventType::MouseDown};
  down.x = 3;
  platform::InputEvent up{platform::InputEventType::MouseUp};
  backend->InjectEvent(down);
  backend->InjectEvent(up);
  std::vector<platform::InputEvent> events;
  backend->PollEvents(events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, platform::InputEventType::MouseDown);
  EXPECT_EQ(events[0].x, 3);
  EXPECT_EQ(events[1].type, platform::InputEventType::MouseUp);
  events.clear();
  backend->PollEvents(events);
  EXPECT_TRUE(events.empty());
}

TEST(OffscreenBackend, RefusesBadSizesAndScreenshotsBeforeAFrame) {
  std::string error;
  platform::BackendOptions o;
  o.width = 0;
  EXPECT_FALSE(platform::CreateOffscreenBackend(o, error));
  EXPECT_NE(error.find("size"), std::string::npos);
  auto backend = Offscreen(8, 8);
  ASSERT_TRUE(backend);
  EXPECT_FALSE(backend->SaveScreenshot("/tmp/never.png", error));
  EXPECT_EQ(error, "no frame has been drawn yet");
}

}  // namespace
