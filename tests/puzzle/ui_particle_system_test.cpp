// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/ui_particle_system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/anim/particle_system.h"
#include "engine/anim/particle_system_renderer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "puzzle/ui_particles.h"

// Counts the allocations made while counting is on, for the no-allocation check below. The
// replacements pair malloc with free, which the compiler cannot see once it inlines them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
// Checks how UIParticleSystem turns the particles of the system on its own object into a mesh of
// one quad each, and how UIParticles moves an effect under an element and starts it. Tests on the
// fixture typically make a still system, emit a known number of particles, add the drawing
// component and build into the shared mesh, whose corners and texture coordinates they compare.
// The replaced allocation operators serve one test, which switches the counting on only around its
// frame loop.
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};
}  // namespace

// Replaces the operator for the whole test program; the standard array form forwards here, so
// arrays are counted too. A size of 0 becomes 1 because malloc(0) may return null, which would be
// taken for a failure and throw.
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The compiler may pick this sized form instead of the plain one, so both have to release with
// free what malloc gave.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

class UIParticleSystemTest : public ::testing::Test {
 protected:
  Engine engine;
  RectTransform* canvas = RectTransform::Create("Canvas");
  UiMesh mesh;

  UIParticleSystemTest() { canvas->gameObject().AddComponent<Canvas>(); }

  // A still system: particles live 2 s, keep their size and sit at the emitter.
  ParticleSystem* System(const char* name = "Effect") {
    BuildScope scope;
    RectTransform* rt = RectTransform::Create(name, canvas);
    auto* s = rt->gameObject().AddComponent<ParticleSystem>();
    s->main.playOnAwake = false;
    s->main.startLifetime = 2;
    s->main.startSpeed = 0;
    s->main.startSize = 10;
    s->main.maxParticles = 64;
    s->shape.enabled = false;
    // With no emission over time, particles come only from explicit Emit calls, so a test can
    // count vertices exactly: four for each particle.
    s->emission.rateOverTime = 0;
    return s;
  }
  // The component goes on the system's own object, where it looks for the system and its renderer.
  // No engine step follows, so whatever it should pick up at once has to be in place before this
  // call.
  app::UIParticleSystem* Drawer(ParticleSystem& s) {
    return s.gameObject().AddComponent<app::UIParticleSystem>();
  }
  // Calls PopulateMesh directly rather than through a canvas redraw. The mesh is cleared first, so
  // the counts read afterwards belong to this build alone, while its storage can be used again.
  void Build(app::UIParticleSystem& g) {
    mesh.Clear();
    g.PopulateMesh(mesh, {Rect{}, 1});
  }
};

}  // namespace

TEST_F(UIParticleSystemTest, WithoutAParticleSystemItSwitchesOffAndDrawsNothing) {
  auto* g = RectTransform::Create("Lonely", canvas)->gameObject().AddComponent<app::UIParticleSystem>();
  // It is off as soon as it is added, without a step. The build below still calls it directly,
  // which shows that drawing copes with having no system.
  EXPECT_FALSE(g->enabled());
  Build(*g);
  EXPECT_TRUE(mesh.empty());
}

TEST_F(UIParticleSystemTest, TakesItsTextureFromTheRendererAndDrawsAdditively) {
  ParticleSystem* s = System();
  auto* renderer = s->gameObject().AddComponent<ParticleSystemRenderer>();
  renderer->sharedMaterial = std::make_shared<Material>(Shader::Find("UI/Particles/Additive"));
  auto texture = std::make_shared<Texture2D>(8, 8);
  renderer->sharedMaterial->SetMainTexture(texture);
  // Starts from a mode other than the expected Hierarchy, so the check below proves that adding
  // the component changed it.
  s->main.scalingMode = ScalingMode::Local;
  app::UIParticleSystem* g = Drawer(*s);
  EXPECT_TRUE(g->enabled());
  EXPECT_EQ(g->particleTexture, texture);
  EXPECT_EQ(g->mainTexture(), texture);
  EXPECT_EQ(g->_uv, glm::vec4(0, 0, 1, 1));
  ASSERT_TRUE(g->material);
  EXPECT_EQ(g->material->blend(), platform::BlendMode::Additive);
  EXPECT_EQ(renderer->activeMaterial(), g->material);
  EXPECT_EQ(s->main.scalingMode, ScalingMode::Hierarchy);
  // The buffer takes its size from maxParticles, 64 in System(), although nothing has been emitted
  // yet.
  EXPECT_EQ(g->_particles.size(), 64u);
}

TEST_F(UIParticleSystemTest, AStillParticleIsASquareOfItsSizeTurnedByItsRotation) {
  struct Case {
    float rotation;
  };
  for (Case c : {Case{0}, Case{30}, Case{-90}}) {
    SCOPED_TRACE(c.rotation);
    ParticleSystem* s = System();
    s->main.startRotation = c.rotation;
    s->Emit(1);
    app::UIParticleSystem* g = Drawer(*s);
    Build(*g);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Two triangles share the diagonal from corner 0 to corner 2.
    ASSERT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    const auto& v = mesh.vertices;
    // Corners in order: lower-left, upper-left, upper-right, lower-right before the turn,
    // which is clockwise by the particle's rotation.
    const float r = -c.rotation * 3.14159265f / 180;
    // Half of the size 10 along each turned axis. For a rotation of 30, right is about (4.33,
    // -2.5) and up (2.5, 4.33), so the upper-right corner lands at about (6.83, 1.83).
    const glm::vec2 right(std::cos(r) * 5, std::sin(r) * 5), up(-std::sin(r) * 5, std::cos(r) * 5);
    const glm::vec2 expected[4] = {-right - up, -right + up, right + up, right - up};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(v[k].position.x, expected[k].x, 1e-4f);
      EXPECT_NEAR(v[k].position.y, expected[k].y, 1e-4f);
      EXPECT_EQ(v[k].position.z, 0.0f);
    }
    // Without a turn the corners must be exact, not merely within the tolerance above.
    if (c.rotation == 0) {
      EXPECT_EQ(v[0].position, glm::vec3(-5, -5, 0));
      EXPECT_EQ(v[2].position, glm::vec3(5, 5, 0));
    }
    // The canvas outlives the round, so the system stays on it, only switched off, while the next
    // round makes its own.
    s->gameObject().SetActive(false);
  }
}

TEST_F(UIParticleSystemTest, ShowsTheSheetFrameOfTheParticlesAge) {
  // A 4 x 2 sheet, once over the life: at half its life a particle shows frame 4, the first
  // frame of the second row.
  struct Case {
    SheetAnimation animation;
    int row;
    float age;
    glm::vec4 uv;
  };
  // Each uv holds left, low v, right, high v; row 1 covers v from 0.5 to 1. The whole sheet
  // spreads 8 frames over the 2 s life: 0.3 s gives 0.3 / 2 x 8 = 1.2, frame 1, and 1.8 s gives
  // 7.2, frame 7. A single row spreads only its 4 frames, so 1.0 s gives frame 2.
  const Case cases[] = {
      {SheetAnimation::WholeSheet, 0, 1.0f, {0, 0.5f, 0.25f, 1}},
      {SheetAnimation::WholeSheet, 0, 0.3f, {0.25f, 0, 0.5f, 0.5f}},   // frame 1
      {SheetAnimation::WholeSheet, 0, 1.8f, {0.75f, 0.5f, 1, 1}},      // frame 7
      {SheetAnimation::SingleRow, 1, 1.0f, {0.5f, 0.5f, 0.75f, 1}},    // frame 2 of row 1
  };
  for (const Case& c : cases) {
    ParticleSystem* s = System();
    s->textureSheetAnimation.enabled = true;
    s->textureSheetAnimation.tilesX = 4;
    s->textureSheetAnimation.tilesY = 2;
    s->textureSheetAnimation.animation = c.animation;
    s->textureSheetAnimation.rowIndex = c.row;
    s->textureSheetAnimation.cycleCount = 1;
    app::UIParticleSystem* g = Drawer(*s);
    g->particleTexture = std::make_shared<Texture2D>(4, 2);
    EXPECT_EQ(g->_textureSheetAnimationFrames, 8);
    EXPECT_EQ(g->_textureSheedAnimationFrameSize, glm::vec2(0.25f, 0.5f));
    s->Emit(1);
    // Ages the particle without stepping the engine. Each age stays below the 2 s life, so there
    // is still one quad to read.
    s->Simulate(c.age);
    Build(*g);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    const auto& v = mesh.vertices;
    EXPECT_EQ(v[0].uv, glm::vec2(c.uv.x, c.uv.y)) << "age " << c.age;
    EXPECT_EQ(v[1].uv, glm::vec2(c.uv.x, c.uv.w));
    EXPECT_EQ(v[2].uv, glm::vec2(c.uv.z, c.uv.w));
    EXPECT_EQ(v[3].uv, glm::vec2(c.uv.z, c.uv.y));
    s->gameObject().SetActive(false);
  }
}

TEST_F(UIParticleSystemTest, DrawsNothingWhileItsObjectIsInactive) {
  ParticleSystem* s = System();
  s->Emit(3);
  app::UIParticleSystem* g = Drawer(*s);
  Build(*g);
  EXPECT_EQ(mesh.vertices.size(), 12u);
  // Switches off the parent, not the system's own object, so the component has to respect
  // inactivity that it inherits.
  canvas->gameObject().SetActive(false);
  Build(*g);
  EXPECT_TRUE(mesh.empty());
}

TEST_F(UIParticleSystemTest, BuildingTheMeshEachFrameAllocatesNothing) {
  ParticleSystem* s = System();
  s->main.startSpeed = 30;
  s->shape.enabled = true;
  s->shape.shape = ShapeType::Circle;
  s->rotationOverLifetime.enabled = true;
  s->textureSheetAnimation.enabled = true;
  s->textureSheetAnimation.tilesX = 4;
  s->textureSheetAnimation.tilesY = 2;
  s->Emit(50);
  app::UIParticleSystem* g = Drawer(*s);
  Build(*g);  // the mesh takes its room once
  // The first build above is left out of the count, since it may grow the mesh's storage. From
  // here on that storage has to suffice.
  allocations = 0;
  counting = true;
  // Twenty steps of 1/60 s add up to a third of a second, well within the 2 s life, so all 50
  // particles survive and the last mesh has 50 x 4 = 200 vertices.
  for (int frame = 0; frame < 20; ++frame) {
    s->Simulate(1.0f / 60);
    Build(*g);
  }
  // Counting stops before the checks, whose own allocations would otherwise be added.
  counting = false;
  EXPECT_EQ(mesh.vertices.size(), 200u);
  EXPECT_EQ(allocations.load(), 0);
}

TEST(UIParticles, PlaysTheEffectCentredBehindTheElementsContent) {
  Engine engine;
  RectTransform* canvas = RectTransform::Create("Canvas");
  canvas->gameObject().AddComponent<Canvas>();
  RectTransform* tile = RectTransform::Create("Tile", canvas);
  tile->SetAnchoredPosition({300, -120});
  // Gives the tile content of its own, so that sibling index 0 below means the effect went in
  // front of it in the order, and not just that it is an only child.
  RectTransform::Create("Number", tile);
  RectTransform* effect = RectTransform::Create("Effect", canvas);
  // An offset from the centre, so the zero position checked later must come from PlayParticles.
  effect->SetAnchoredPosition({-50, 80});
  ParticleSystem* a;
  ParticleSystem* b;
  {
    BuildScope scope;
    a = effect->gameObject().AddComponent<ParticleSystem>();
    b = RectTransform::Create("More", effect)->gameObject().AddComponent<ParticleSystem>();
    a->main.playOnAwake = b->main.playOnAwake = false;
  }
  auto* particles = effect->gameObject().AddComponent<app::UIParticles>();
  particles->particles = {a, b};
  ASSERT_FALSE(a->isPlaying());
  particles->PlayParticles(*tile);
  EXPECT_EQ(effect->parent(), tile);
  EXPECT_EQ(effect->GetSiblingIndex(), 0);
  EXPECT_EQ(effect->anchoredPosition(), glm::vec2(0, 0));
  EXPECT_EQ(effect->position(), tile->position());
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
}
