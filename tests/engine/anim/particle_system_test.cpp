// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

using namespace engine;

namespace {
// Runs particle systems through real engine frames and checks the particles that come out: their
// number, age, colour, size, sheet frame, position and velocity. Most tests take a quiet system
// from MakeSystem and switch on just the settings they are about. They then start it with Play or
// Emit and advance it with engine.Step. Particles reads back what is alive. The Engine is declared
// before the objects that live in it, and with the default life of one second each step is an
// eighth of a particle's life.
constexpr float kStep = 0.125f;  // exact in binary, so ages add up without rounding

// A still emitter: no rate, point shape, no speed, no auto-play.
ParticleSystem* MakeSystem(Transform* parent = nullptr) {
  // The scope closes on return, so the caller receives a system that is already awake. What a test
  // sets afterwards changes a live system, and nothing plays until the test calls Play or Emit.
  BuildScope scope;  // settings first, as scene data sets them before the system wakes
  auto* ps = GameObject::Create("fx", parent)->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 1;
  ps->main.startLifetime = 1;
  ps->main.startSpeed = 0;
  ps->emission.rateOverTime = 0;
  ps->shape.enabled = false;
  return ps;
}

std::vector<Particle> Particles(const ParticleSystem& ps) {
  std::vector<Particle> out;
  // GetParticles fills the empty vector and returns the live count, and the resize makes size()
  // equal to that count. The result holds its own Particle values, so it can still be read after
  // the system is destroyed.
  out.resize(static_cast<std::size_t>(ps.GetParticles(out)));
  return out;
}
}  // namespace

TEST(ParticleSystem, BurstEmitsItsCountAndParticlesDieAtTheEndOfTheirLife) {
  Engine engine;
  ParticleSystem* ps = MakeSystem();
  ps->main.startLifetime = 0.5f;
  ps->emission.bursts = {{0, 12}, {0.25f, 3}};
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  // A burst at time 0 comes out during the first step and has age 0 when that step ends. Ages
  // therefore run one step behind the count: after five steps the first twelve are 4 * 0.125 = 0.5
  // s old.
  engine.Step(kStep);
  EXPECT_EQ(ps->particleCount(), 12);
  engine.Step(kStep);
  engine.Step(kStep);  // the second burst at 0.25 s
  EXPECT_EQ(ps->particleCount(), 15);
  engine.Step(kStep);  // the first twelve are 0.375 s old
  EXPECT_EQ(ps->particleCount(), 15);
  engine.Step(kStep);  // 0.5 s: their life is over
  EXPECT_EQ(ps->particleCount(), 3);
  // This makes nine steps. The second burst came out in the third, so it reaches its 0.5 s in the
  // seventh. With the cycle over too, nothing is left to emit or to live.
  for (int i = 0; i < 4; ++i) engine.Step(kStep);
  EXPECT_FALSE(ps->isEmitting());  // the one-second cycle ended and does not loop
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, RateLoopsAndTheParticleCap) {
  Engine engine;
  ParticleSystem* ps = MakeSystem();
  ps->main.loop = true;
  ps->main.duration = 0.5f;
  // Longer than the whole test runs, so no particle dies and the count is simply what was emitted.
  ps->main.startLifetime = 10;
  ps->emission.rateOverTime = 4;   // one every two steps
  ps->emission.bursts = {{0, 3}};  // at the start of each half-second cycle
  ps->Play();
  for (int i = 0; i < 8; ++i) engine.Step(kStep);  // two cycles
  // Two bursts of 3, plus 4 per second over one second, make 10.
  EXPECT_EQ(ps->particleCount(), 2 * 3 + 4);
  EXPECT_TRUE(ps->isEmitting());

  ps->main.maxParticles = 12;
  // Without the cap this second would add another 10 and reach 20.
  for (int i = 0; i < 8; ++i) engine.Step(kStep);
  EXPECT_EQ(ps->particleCount(), 12);

  ps->Stop();  // stops emitting; the particles stay until cleared
  // Playing ends at once, although twelve particles are still alive.
  EXPECT_FALSE(ps->isPlaying());
  engine.Step(kStep);
  EXPECT_EQ(ps->particleCount(), 12);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, ColourAndSizeOverLifetime) {
  Engine engine;
  ParticleSystem* ps = MakeSystem();
  ps->main.startColor = Color(1, 1, 1, 0.5f);
  ps->main.startSize = 4;
  ps->colorOverLifetime.enabled = true;
  // The colour over life multiplies the start colour. Half way from red to blue is (0.5, 0, 0.5,
  // 1), and times (1, 1, 1, 0.5) that gives alpha 0.5.
  ps->colorOverLifetime.color.keys = {{0, Color::red()}, {1, Color::blue()}};
  ps->sizeOverLifetime.enabled = true;
  // The curve is a factor on startSize: 4 * 0.5 = 2 at half life.
  ps->sizeOverLifetime.size.keys = {{0, 1}, {1, 0}};
  // Emit works without Play and creates the particle before the first step, so here four steps do
  // mean an age of 0.5 s.
  ps->Emit(1);
  for (int i = 0; i < 4; ++i) engine.Step(kStep);  // half of its one-second life
  auto p = Particles(*ps);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].color, Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(p[0].size, 2);
  EXPECT_FLOAT_EQ(p[0].remainingLifetime, 0.5f);
  EXPECT_FLOAT_EQ(p[0].startLifetime, 1);
}

TEST(ParticleSystem, SheetFrameFollowsTheLife) {
  struct Case {
    SheetAnimation animation;
    int row;
    float cycles;
    int steps;  // of 1/8 of the life
    // For the whole sheet this is the fraction of the current cycle times 8 tiles. Six steps at
    // two cycles give 0.75 * 2 = 1.5, so half a cycle and frame 4. A single row counts its own 4
    // tiles from the row's first: row 1 half way is 4 + 2 = 6.
    int frame;
    // One tile is 0.25 wide and 0.5 high. Frame 6 is column 2 of row 1, so its corner is at (0.5,
    // 0.5).
    Rect uv;
  } cases[] = {
      {SheetAnimation::WholeSheet, 0, 1, 0, 0, {0, 0, 0.25f, 0.5f}},
      {SheetAnimation::WholeSheet, 0, 1, 4, 4, {0, 0.5f, 0.25f, 0.5f}},  // half way: frame 4
      {SheetAnimation::WholeSheet, 0, 1, 7, 7, {0.75f, 0.5f, 0.25f, 0.5f}},
      {SheetAnimation::WholeSheet, 0, 2, 6, 4, {0, 0.5f, 0.25f, 0.5f}},  // second cycle, half way
      {SheetAnimation::SingleRow, 1, 1, 4, 6, {0.5f, 0.5f, 0.25f, 0.5f}},
  };
  for (const Case& c : cases) {
    Engine engine;
    ParticleSystem* ps = MakeSystem();
    auto& sheet = ps->textureSheetAnimation;
    sheet.enabled = true;
    sheet.tilesX = 4;
    sheet.tilesY = 2;
    sheet.animation = c.animation;
    sheet.rowIndex = c.row;
    sheet.cycleCount = c.cycles;
    ps->Emit(1);
    // Zero steps reads the particle straight after Emit, so frame and uv must be set at birth.
    // Seven is the most a row can use, because the eighth step would end the life.
    for (int i = 0; i < c.steps; ++i) engine.Step(kStep);
    auto p = Particles(*ps);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].frame, c.frame) << c.steps << " steps, " << c.cycles << " cycles";
    EXPECT_EQ(p[0].uv, c.uv) << c.steps << " steps, " << c.cycles << " cycles";
  }
}

TEST(ParticleSystem, WorldParticlesStayWhereTheyWereBornLocalOnesFollowTheEmitter) {
  Engine engine;
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    ParticleSystem* ps = MakeSystem();
    ps->main.simulationSpace = space;
    ps->main.startSpeed = 2;
    ps->shape.enabled = true;
    ps->shape.shape = ShapeType::Cone;
    // Zero radius and zero angle take the chance out of start point and direction, so exact
    // positions can be expected.
    ps->shape.radius = 0;
    ps->shape.angle = 0;  // straight along local +z
    Transform& t = ps->transform();
    t.SetEulerAngles({0, 90, 0});  // local +z is world +x
    ps->Emit(1);
    // Moved between the two emissions: in world space only the second particle is born at y 10.
    t.localPosition = {0, 10, 0};
    ps->Emit(1);
    engine.Step(0.25f);
    auto p = Particles(*ps);
    ASSERT_EQ(p.size(), 2u);
    if (space == SimulationSpace::World) {
      EXPECT_NEAR(p[0].position.x, 0.5f, 1e-5f);
      EXPECT_NEAR(p[0].position.y, 0, 1e-5f);
      EXPECT_NEAR(p[1].position.x, 0.5f, 1e-5f);
      EXPECT_NEAR(p[1].position.y, 10, 1e-5f);
      EXPECT_NEAR(p[1].velocity.x, 2, 1e-5f);
    } else {
      // Local particles are reported in the emitter's own frame. Neither the turn nor the move
      // shows: both have gone 2 * 0.25 = 0.5 along local z.
      for (const Particle& q : p) {
        EXPECT_NEAR(q.position.z, 0.5f, 1e-5f);
        EXPECT_NEAR(q.position.y, 0, 1e-5f);
        EXPECT_NEAR(q.velocity.z, 2, 1e-5f);
      }
    }
    // The engine is shared by both passes, so each removes its own system.
    DestroyImmediate(&ps->gameObject());
  }
}

TEST(ParticleSystem, GravityAndScalingModesInWorldSpace) {
  Engine engine;
  Transform& parent = GameObject::Create("parent")->transform();
  parent.localScale = {2, 2, 2};
  struct Case {
    ScalingMode mode;
    float speed;  // along world +z
  } cases[] = {{ScalingMode::Hierarchy, 2}, {ScalingMode::Local, 1}, {ScalingMode::Shape, 1}};
  // The system's own scale stays 1 and just the parent is scaled by 2. Hierarchy takes that in and
  // doubles the speed of 1; Local and Shape leave the speed alone.
  for (const Case& c : cases) {
    ParticleSystem* ps = MakeSystem(&parent);
    ps->main.simulationSpace = SimulationSpace::World;
    ps->main.startSpeed = 1;
    ps->shape.enabled = true;
    ps->shape.radius = 0;
    ps->shape.angle = 0;
    ps->main.scalingMode = c.mode;
    ps->Emit(1);
    EXPECT_NEAR(Particles(*ps)[0].velocity.z, c.speed, 1e-5f) << static_cast<int>(c.mode);
    DestroyImmediate(&ps->gameObject());
  }

  ParticleSystem* falling = MakeSystem();
  falling->main.simulationSpace = SimulationSpace::World;
  falling->main.gravityModifier = 1;
  // The test runs for one second, which would use up the default life and leave no particle to
  // read.
  falling->main.startLifetime = 5;
  falling->Emit(1);
  for (int i = 0; i < 8; ++i) engine.Step(kStep);
  EXPECT_NEAR(Particles(*falling)[0].velocity.y, -9.81f, 1e-4f);
}

TEST(ParticleSystem, SameSeedSameParticlesAndPlayOnAwakeWithChildren) {
  Engine engine;
  auto shot = [] {
    ParticleSystem* ps = MakeSystem();
    ps->shape.enabled = true;
    ps->shape.shape = ShapeType::Sphere;
    ps->main.startSpeed = MinMax(1, 3);
    // Speed is drawn from a range and the direction from a sphere, so two shots match only if they
    // draw the same random numbers.
    ps->Emit(5);
    auto p = Particles(*ps);
    DestroyImmediate(&ps->gameObject());
    return p;
  };
  Random::InitState(7);
  auto a = shot();
  Random::InitState(7);
  auto b = shot();
  ASSERT_EQ(a.size(), 5u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
  }
  // Without this, a system that gave all particles the same values would pass the comparison
  // above.
  EXPECT_NE(a[0].position, a[1].position);

  GameObject* root = GameObject::Create("effect");
  // Inactive while it is built, so neither system wakes before the child's playOnAwake is off.
  root->SetActive(false);
  auto* top = root->AddComponent<ParticleSystem>();
  auto* child = GameObject::Create("sparks", &root->transform())->AddComponent<ParticleSystem>();
  child->main.playOnAwake = false;
  root->SetActive(true);  // enabling plays a system that asks for it
  EXPECT_TRUE(top->isPlaying());
  // Playing on awake is decided by each system for itself; the parent's start does not reach the
  // child.
  EXPECT_FALSE(child->isPlaying());
  top->Stop();
  // An explicit Play does reach the children, even one with playOnAwake off.
  top->Play();  // with its children
  EXPECT_TRUE(child->isPlaying());
}
