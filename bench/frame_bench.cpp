// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// frame_bench: what a frame costs on the offscreen backend, and what a texture upload
// after a small Apply costs beside a whole one.
//   BM_Frame: 500 images and 100 text labels at 1920 x 1080, a tenth of them moving each
//     frame; counters split the frame into layout (placing the moved rects, canvases and
//     layout groups), update (the rest of the engine's frame: input, events, components),
//     build (triangles), upload and draw (the software renderer), in milliseconds a frame.
//   BM_Upload: a 32 x 32 block of a 2048 x 2048 texture changed, applied and uploaded, beside
//     the whole texture uploaded, and a memcpy of the same 16 MB as the reference.
//   clear+copy: a clear and one copy of a 1920 x 1080 frame, the reference of a frame.
// The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include "collector.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/player/player.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/texture_ids.h"
#include "platform/backend/backend.h"
#include "platform/text_rasterizer.h"

namespace {

using namespace engine;

std::unique_ptr<platform::Backend> Offscreen(int w, int h) {
  platform::BackendOptions o;
  o.width = w;
  o.height = h;
  std::string error;
  auto backend = platform::CreateOffscreenBackend(o, error);
  if (!backend) std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
  return backend;
}

RectTransform* Place(const std::string& name, Transform* parent, float x, float y, float w, float h) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({w, h});
  rt->SetAnchoredPosition({x, y});
  return rt;
}

void BM_Frame(benchmark::State& state) {
  platform::TextRasterizer::SetInstance(platform::CreateTtfRasterizer());
  Text::defaultFontPath = std::string(CB_ASSETS_DIR) + "/fonts/Quicksand-Regular.ttf";
  Engine engine;
  Player player(engine, Offscreen(1920, 1080));
  RectTransform* root = RectTransform::Create("Canvas");
  root->gameObject().AddComponent<Canvas>();

  // Twenty pictures shared by 500 images, as a menu of tiles shares a few sprites.
  std::vector<SpritePtr> sprites;
  for (int i = 0; i < 20; ++i) {
    auto tex = std::make_shared<Texture2D>(64, 64, Color32{static_cast<std::uint8_t>(40 + i * 10), 120, 200, 255});
    sprites.push_back(Sprite::Create(tex));
  }
  std::vector<RectTransform*> moving;
  unsigned seed = 7;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % static_cast<unsigned>(range));
  };
  for (int i = 0; i < 500; ++i) {
    RectTransform* rt = Place("Image " + std::to_string(i), root, next(1800), next(1000), 40 + next(80), 40 + next(80));
    auto* image = rt->gameObject().AddComponent<Image>();
    image->sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
    if (i % 10 == 0) moving.push_back(rt);
  }
  for (int i = 0; i < 100; ++i) {
    RectTransform* rt = Place("Label " + std::to_string(i), root, next(1700), next(1040), 200, 32);
    auto* text = rt->gameObject().AddComponent<Text>();
    text->text = "Label number " + std::to_string(i);
    text->fontSize = 20;
    text->color = Color::black();
    if (i % 10 == 0) moving.push_back(rt);
  }
  player.Step();  // first frame: every texture uploaded, every label drawn once

  const Renderer& renderer = player.renderer();
  double update = 0, layout = 0, build = 0, upload = 0, draw = 0;
  float phase = 0;
  for (auto _ : state) {
    // Layout: the moved rects place themselves and the canvases catch up, as they would
    // before the frame's pointer events.
    phase += 1;
    const auto start = std::chrono::steady_clock::now();
    for (RectTransform* rt : moving) {
      glm::vec2 p = rt->anchoredPosition();
      rt->SetAnchoredPosition({p.x, p.y + ((static_cast<int>(phase) % 2) ? 1.0f : -1.0f)});
    }
    Canvas::ForceUpdateCanvases();
    const auto laidOut = std::chrono::steady_clock::now();
    player.Step();
    const double step = std::chrono::duration<double>(std::chrono::steady_clock::now() - laidOut).count();
    const auto& s = renderer.stats();
    update += step - (s.layoutSeconds + s.buildSeconds + s.uploadSeconds + s.drawSeconds);
    layout += std::chrono::duration<double>(laidOut - start).count() + s.layoutSeconds;
    build += s.buildSeconds;
    upload += s.uploadSeconds;
    draw += s.drawSeconds;
  }
  const double n = static_cast<double>(state.iterations()) / 1000.0;  // to milliseconds a frame
  state.counters["update_ms"] = update / n;
  state.counters["layout_ms"] = layout / n;
  state.counters["build_ms"] = build / n;
  state.counters["upload_ms"] = upload / n;
  state.counters["draw_ms"] = draw / n;
  state.counters["batches"] = renderer.stats().batches;
  platform::TextRasterizer::SetInstance(nullptr);
}

constexpr int kSide = 2048;

// A 32 x 32 block changed and uploaded through Apply, or the whole texture.
void BM_Upload(benchmark::State& state, bool whole) {
  auto backend = Offscreen(64, 64);
  auto texture = std::make_shared<Texture2D>(kSide, kSide, Color32{255, 255, 255, 255});
  const std::uint64_t id = TextureId(texture);
  platform::PixelUpload up{
      id, kSide, kSide, reinterpret_cast<const std::uint8_t*>(texture->data().data()), {0, 0, kSide, kSide}};
  backend->UploadTexture(up);
  std::vector<Color32> block(32 * 32, Color32{255, 0, 0, 255});
  int step = 0;
  for (auto _ : state) {
    const int x = (step * 97) % (kSide - 32), y = (step * 61) % (kSide - 32);
    ++step;
    texture->SetPixels32(x, y, 32, 32, block);
    texture->Apply();
    const RectInt area = texture->TakeUploadArea();
    up.area =
        whole ? platform::ClipRect{0, 0, kSide, kSide} : platform::ClipRect{area.x, area.y, area.width, area.height};
    backend->UploadTexture(up);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(up.area.width) * up.area.height * 4);
}

void BM_MemcpyWholeTexture(benchmark::State& state) {
  std::vector<std::uint8_t> from(static_cast<std::size_t>(kSide) * kSide * 4, 1);
  bench::MemcpyLoop(state, from.data(), from.size());
}

void BM_ClearAndCopy(benchmark::State& state) { bench::ClearAndCopyLoop(state, 1920, 1080); }

void Report(const bench::Collector& c) {
  c.Compare("busy UI frame, 500 images and 100 labels, a tenth moving", "1920x1080", "frame", "clear+copy");
  c.Compare("texture upload of a 32 x 32 block after Apply", "2048", "upload/block", "upload/whole");
  c.Compare("whole texture upload", "2048", "upload/whole", "memcpy/whole");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchmark::internal::Benchmark*> all = {
      benchmark::RegisterBenchmark("frame", BM_Frame),
      benchmark::RegisterBenchmark("clear+copy", BM_ClearAndCopy),
      benchmark::RegisterBenchmark("upload/block", [](benchmark::State& s) { BM_Upload(s, false); }),
      benchmark::RegisterBenchmark("upload/whole", [](benchmark::State& s) { BM_Upload(s, true); }),
      benchmark::RegisterBenchmark("memcpy/whole", BM_MemcpyWholeTexture),
  };
  return bench::RunAndReport(argc, argv, all, Report);
}
