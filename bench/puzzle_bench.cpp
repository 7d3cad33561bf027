// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// puzzle_bench: frames of the picture puzzle on the offscreen backend at 1920 x 1080.
//   turn/<part>/<pieces>   a frame of a 1024-texel picture cut 20 x 20 (400 pieces) while a
//                          drag turns the cluster, split into update (input, the puzzle's
//                          turn, everything but drawing), build (sprites to triangles) and
//                          draw (the software renderer); beside the same frame with the
//                          whole picture as the one sprite (1 piece), as the solved puzzle
//                          shows it, turned the same way;
//   split/400              the frame that cuts the picture: 400 pieces made, placed and
//                          spun (drawing left out);
//   memcpy/frame           a copy of one 1920 x 1080 frame's pixels, the reference.
// Each part is timed alone over whole frames, so the runs have a fixed number of frames.
// Ratios follow the runs (median of three repetitions unless --benchmark_repetitions says
// otherwise).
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
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input_system.h"
#include "engine/player/player.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "platform/backend/backend.h"
#include "puzzle/rotation_center.h"

namespace {

using namespace engine;
using app::RotationCenter;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kSide = 1024;

enum class Part { Update, Build, Draw };
const char* Name(Part p) { return p == Part::Update ? "update" : p == Part::Build ? "build" : "draw"; }

std::unique_ptr<platform::Backend> Offscreen() {
  platform::BackendOptions o;
  o.width = kWidth;
  o.height = kHeight;
  std::string error;
  auto backend = platform::CreateOffscreenBackend(o, error);
  if (!backend) std::fprintf(stderr, "puzzle_bench: %s\n", error.c_str());
  return backend;
}

// A bright picture of stripes and squares, so every piece has something to draw.
SpritePtr Picture() {
  auto texture = std::make_shared<Texture2D>(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      texture->SetPixel32(x, y, Color32{static_cast<std::uint8_t>(x / 4), static_cast<std::uint8_t>(y / 4),
                                        static_cast<std::uint8_t>(((x / 64 + y / 64) % 2) * 200), 255});
  texture->Apply();
  return Sprite::Create(texture);
}

// The puzzle's world as the puzzle screen builds it: a camera that fits the picture into
// the screen's height, the cluster at the origin, the whole picture as its first child.
struct PuzzleWorld {
  Engine engine;
  Player player{engine, Offscreen()};
  RotationCenter* puzzle = nullptr;

  explicit PuzzleWorld(bool pieces) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kSide / 100.0f * 0.5f / 0.8f;
    GameObject* cluster = GameObject::Create("RotationCenter");
    puzzle = cluster->AddComponent<RotationCenter>();
    GameObject* image = GameObject::Create("Image", &cluster->transform());
    puzzle->imageSR = image->AddComponent<SpriteRenderer>();
    puzzle->imageSR->sprite = Picture();
    image->AddComponent<SpriteMask>();
    puzzle->pieceTemplate = {"Piece", [](GameObject& g) { g.AddComponent<SpriteRenderer>(); }};
    puzzle->imageSize = kSide;
    puzzle->gridSizes = {20};
    puzzle->rotationSpeed = 24000;
    player.Step();
    if (pieces) {
      puzzle->SplitImage();
      for (int i = 0; i < 4; ++i) player.Step();
    } else {
      // The whole picture alone, turned like a scrambled cluster, controlled the same way.
      puzzle->started = puzzle->canRotate = true;
      puzzle->transform().SetLocalEulerAngles({35, 40, 10});
    }
    Send(platform::InputEventType::MouseDown, kWidth / 2.0f, kHeight / 2.0f);
    player.Step();
  }

  void Send(platform::InputEventType type, float x, float y) {
    platform::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    player.input().Queue(e);
  }

  // One frame of a drag that sweeps back and forth; returns the seconds of each part.
  void Frame(int n, double& update, double& build, double& draw) {
    const float x = kWidth / 2.0f + 300.0f * static_cast<float>((n / 40) % 2 ? 40 - n % 40 : n % 40) / 40.0f;
    const float y = kHeight / 2.0f + 60.0f * static_cast<float>(n % 7) / 7.0f;
    Send(platform::InputEventType::MouseMove, x, y);
    const auto start = Clock::now();
    player.Step();
    const double step = std::chrono::duration<double>(Clock::now() - start).count();
    const auto& s = player.renderer().stats();
    build = s.buildSeconds + s.layoutSeconds;
    draw = s.drawSeconds + s.uploadSeconds;
    update = step - build - draw;
    // Keep it a puzzle: a drag that happens to pass upright would start the settling.
    if (!puzzle->canRotate) {
      puzzle->canRotate = true;
      puzzle->transform().Rotate({30, 0, 0}, Space::World);
    }
  }
};

void Turn(benchmark::State& state, bool pieces, Part part) {
  PuzzleWorld world(pieces);
  int n = 0;
  double update = 0, build = 0, draw = 0;
  for (auto _ : state) {
    world.Frame(n++, update, build, draw);
    state.SetIterationTime(part == Part::Update ? update : part == Part::Build ? build : draw);
  }
  state.counters["pieces"] = static_cast<double>(world.puzzle->transform().childCount() - (pieces ? 1 : 0));
  state.counters["vertices"] = world.player.renderer().stats().vertices;
}

void Split(benchmark::State& state) {
  PuzzleWorld world(false);
  world.puzzle->started = false;
  for (auto _ : state) {
    world.puzzle->transform().SetRotation(glm::quat(1, 0, 0, 0));
    world.puzzle->imageSR->gameObject().SetActive(true);
    world.puzzle->SplitImage();
    const auto start = Clock::now();
    world.player.Step();  // the pieces are made at the end of this frame
    const double step = std::chrono::duration<double>(Clock::now() - start).count();
    const auto& s = world.player.renderer().stats();
    state.SetIterationTime(step - s.buildSeconds - s.layoutSeconds - s.drawSeconds - s.uploadSeconds);
    state.counters["pieces"] = world.puzzle->transform().childCount() - 1;
    state.PauseTiming();
    world.puzzle->DestroyParts();
    world.player.Step();
    state.ResumeTiming();
  }
}

void MemcpyFrame(benchmark::State& state) {
  std::vector<std::uint8_t> from(static_cast<std::size_t>(kWidth) * kHeight * 4, 1), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

std::string Key(Part part, int pieces) { return std::string("turn/") + Name(part) + "/" + std::to_string(pieces); }

void PrintTable(const bench::Collector& c) {
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  const double mcpy = c.Time("memcpy/frame");
  std::printf("\nA 20 x 20 puzzle (400 pieces) turning at 1920 x 1080, beside the whole picture alone\n");
  std::printf("%-8s %12s %12s %10s %12s\n", "part", "400 us", "1 us", "400/1", "400/memcpy");
  double total400 = 0, total1 = 0;
  for (Part part : {Part::Update, Part::Build, Part::Draw}) {
    const double many = c.Time(Key(part, 400)), one = c.Time(Key(part, 1));
    total400 += many;
    total1 += one;
    std::printf("%-8s %12.1f %12.1f %10.2f %12.2f\n", Name(part), many, one, ratio(many, one), ratio(many, mcpy));
  }
  std::printf("%-8s %12.1f %12.1f %10.2f %12.2f\n", "frame", total400, total1, ratio(total400, total1),
              ratio(total400, mcpy));
  std::printf("\ncutting the picture into 400 pieces: %.1f us (%.2f x a frame memcpy of %.1f us)\n", c.Time("split/400"),
              ratio(c.Time("split/400"), mcpy), mcpy);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchmark::internal::Benchmark*> all;
  for (bool pieces : {true, false})
    for (Part part : {Part::Update, Part::Build, Part::Draw})
      all.push_back(
          benchmark::RegisterBenchmark(Key(part, pieces ? 400 : 1).c_str(), Turn, pieces, part)->UseManualTime()->Iterations(240));
  all.push_back(benchmark::RegisterBenchmark("split/400", Split)->UseManualTime()->Iterations(30));
  all.push_back(benchmark::RegisterBenchmark("memcpy/frame", MemcpyFrame));
  return bench::RunAndReport(argc, argv, all, PrintTable);
}
