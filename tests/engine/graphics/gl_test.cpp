// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Immediate drawing into a render target: which pixels a line covers, the pixel matrix, the
// pass of a material, and what the target hands to the renderer.
#include "engine/graphics/gl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/render_texture.h"

using namespace engine;

namespace {

// The target as text, top row first: '#' where something was drawn.
std::string Covered(const RenderTexture& rt) {
  std::string out;
  // Row 0 is the bottom row, so counting down makes the text read the way the picture looks.
  for (int y = rt.height() - 1; y >= 0; --y) {
    // Alpha alone decides whether a pixel counts as drawn, so test lines need a colour that is not
    // fully transparent.
    for (int x = 0; x < rt.width(); ++x) out += rt.texture()->GetPixel32(x, y).a ? '#' : '.';
    out += '\n';
  }
  return out;
}

void Line(glm::vec2 a, glm::vec2 b, Color c = Color::white()) {
  GL::Begin(GL::LINES);
  // A vertex takes the colour that is current when it is added, so the colour must be set before
  // both ends.
  GL::Color(c);
  GL::Vertex3(a.x, a.y, 0);
  GL::Vertex3(b.x, b.y, 0);
  GL::End();
}

class GLTest : public ::testing::Test {
 protected:
  GLTest() {
    // The active target, the pass and the matrix are shared by all GL calls and outlast a test, so
    // each test begins by setting them to known values.
    RenderTexture::SetActive(target);
    GL::UsePass(nullptr);
    GL::LoadIdentity();
  }
  ~GLTest() override { RenderTexture::SetActive(nullptr); }
  // Initialised before the constructor's body runs, so it already exists when it is made the
  // active target.
  RenderTexturePtr target = std::make_shared<RenderTexture>(6, 4);
};

TEST_F(GLTest, ALineCoversThePixelsStrictlyBetweenItsEndCellsInTheRowUnderIt) {
  // In a mostly level line the row is the height at the pixel column's centre, rounded up, minus
  // one. From (5, 2) to (1, 2) the end cells 5 and 1 drop out, leaving columns 2 to 4 in row 1,
  // the third line of text. The diagonal rises 0.8 per column: the centres 1.5, 2.5, 3.5 and 4.5
  // give heights 1.2, 2.0, 2.8 and 3.6, hence rows 1, 1, 2 and 3.
  struct Case {
    const char* name;
    glm::vec2 a, b;
    const char* covered;
  } cases[] = {
      {"level on a row boundary: the row below, ends left out", {5, 2}, {1, 2}, "......\n......\n..###.\n......\n"},
      {"the same drawn the other way", {1, 2}, {5, 2}, "......\n......\n..###.\n......\n"},
      {"level through a row", {0.2f, 1.5f}, {4.9f, 1.5f}, "......\n......\n.###..\n......\n"},
      {"ends in neighbouring cells cover nothing", {2, 1}, {3, 1}, "......\n......\n......\n......\n"},
      {"a point covers nothing", {2, 1}, {2, 1}, "......\n......\n......\n......\n"},
      {"at height 0 there is no row below", {0, 0}, {6, 0}, "......\n......\n......\n......\n"},
      {"clipped to the target", {-10, 4}, {20, 4}, "######\n......\n......\n......\n"},
      {"diagonal", {0, 0}, {5, 4}, "....#.\n...#..\n.##...\n......\n"},
      {"steep: one pixel a row, the column at its left", {2, 0}, {2, 4}, ".#....\n.#....\n.#....\n......\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The target is shared by all the cases, so the pixels of the previous line have to go first.
    std::fill(target->texture()->data().begin(), target->texture()->data().end(), Color32{});
    Line(c.a, c.b);
    EXPECT_EQ(Covered(*target), c.covered);
  }
}

TEST_F(GLTest, ThePixelMatrixMapsItsBoxOntoTheTargetAndPopBringsTheLastBack) {
  GL::PushMatrix();
  GL::LoadPixelMatrix(0, 12, 0, 8);  // half the target's resolution
  Line({2, 4}, {10, 4});             // -> (1, 2) .. (5, 2)
  GL::PopMatrix();
  EXPECT_EQ(Covered(*target), "......\n......\n..###.\n......\n");
  // The identity loaded by the fixture is back, not the pixel matrix.
  EXPECT_EQ(GL::matrix(), glm::mat4(1.0f));
  // Drawing marks the covered rectangle; stopping drawing on the target applies it.
  EXPECT_TRUE(target->texture()->pendingUploadArea().empty());
  RenderTexture::SetActive(nullptr);
  // The rectangle holds x, y, width and height: columns 2 to 4 of row 1.
  EXPECT_EQ(target->texture()->TakeUploadArea(), (RectInt{2, 1, 3, 1}));
  // Without a target nothing is drawn anywhere.
  Line({0, 3}, {6, 3});
  EXPECT_EQ(Covered(*target), "......\n......\n..###.\n......\n");
}

TEST_F(GLTest, TheVertexColourRunsAlongTheLineAndAPassColoursWhatItCovers) {
  GL::Begin(GL::LINES);
  GL::Color(Color(0, 0, 0, 1));
  GL::Vertex3(0, 1, 0);
  GL::Color(Color(1, 0, 0, 1));
  GL::Vertex3(6, 1, 0);
  GL::End();
  // Pixel centres 1.5 .. 4.5 of a 0 .. 6 ramp.
  EXPECT_EQ(target->texture()->GetPixel32(1, 0).r, 64);
  // A quarter of the way, 1.5 / 6, gives 63.75 and rounds to 64; three quarters, 4.5 / 6, gives
  // 191.25 and rounds to 191.
  EXPECT_EQ(target->texture()->GetPixel32(4, 0).r, 191);

  // A pass gets each run once, with the material's properties as they were when it was set.
  struct Recorder final : Shader {
    Recorder() : Shader("Test/Recorder") {}
    struct Pass final : ShaderPass {
      std::vector<std::string>* log;
      float value;
      void Shade(const ShadeSpan& s) override {
        // x1 is one past the last pixel: the line from (0, 3) to (5, 3) covers columns 1 to 4 and
        // is logged as "1..5".
        log->push_back(std::to_string(s.x0) + ".." + std::to_string(s.x1) + "@" + std::to_string(s.y) + "=" +
                       std::to_string(static_cast<int>(value)));
      }
    };
    std::unique_ptr<ShaderPass> Prepare(const Material& m, int) const override {
      auto p = std::make_unique<Pass>();
      p->log = log;
      // The value is copied into the pass here, which is why setting it to 9 after SetPass still
      // logs 7. The log pointer is copied too, so it must be set on the shader before SetPass.
      p->value = m.GetFloat("_Value");
      return p;
    }
    std::vector<std::string>* log = nullptr;
  };
  auto shader = std::make_shared<Recorder>();
  std::vector<std::string> log;
  shader->log = &log;
  Material m(shader);
  m.SetFloat("_Value", 7);
  // The shader has a single pass, so index 1 is refused.
  EXPECT_FALSE(m.SetPass(1));
  ASSERT_TRUE(m.SetPass(0));
  m.SetFloat("_Value", 9);
  Line({0, 3}, {5, 3});
  EXPECT_EQ(log, (std::vector<std::string>{"1..5@2=7"}));
  // The pass writes to a vector local to this test, so it must not stay in use after the test
  // ends.
  GL::UsePass(nullptr);
}

TEST(MaterialTest, PropertiesReadBackAndUnsetOnesReadAsNothing) {
  // Properties work without a shader; only the passes are missing.
  Material m(nullptr);
  EXPECT_EQ(m.passCount(), 0);
  EXPECT_FALSE(m.SetPass(0));
  m.SetFloat("_Rad", 4);
  m.SetVector("_From", {1, 2, 0, 0});
  m.SetColor("_Color", Color::red());
  auto tex = std::make_shared<Texture2D>(1, 1);
  m.SetTexture("_Outline", tex);
  EXPECT_EQ(m.GetFloat("_Rad"), 4);
  EXPECT_EQ(m.GetVector("_From"), glm::vec4(1, 2, 0, 0));
  EXPECT_EQ(m.GetColor("_Color"), Color::red());
  EXPECT_EQ(m.GetTexture("_Outline"), tex);
  EXPECT_TRUE(m.HasProperty("_Rad"));
  EXPECT_FALSE(m.HasProperty("_Size"));
  EXPECT_EQ(m.GetFloat("_Size"), 0);
  EXPECT_EQ(m.GetTexture("_Size"), nullptr);
}

TEST(BlitTest, CopiesTheWholeSourceAndSamplesOtherSizesAtTheNearestPixel) {
  Texture2D source(2, 2);
  source.SetPixel32(0, 0, {10, 0, 0, 255});
  source.SetPixel32(1, 0, {20, 0, 0, 255});
  source.SetPixel32(0, 1, {30, 0, 0, 255});
  source.SetPixel32(1, 1, {40, 0, 0, 255});
  RenderTexture same(2, 2), bigger(4, 4);
  Blit(source, same);
  EXPECT_EQ(same.texture()->GetPixels32(), source.GetPixels32());
  // The copy marks the whole target for upload, without a call to apply it.
  EXPECT_EQ(same.texture()->TakeUploadArea(), (RectInt{0, 0, 2, 2}));
  Blit(source, bigger);
  // Each source pixel fills a 2 x 2 block: the centre 1.5 of 4 maps to 0.75 of 2 and picks column
  // 0, while 2.5 maps to 1.25 and picks column 1.
  EXPECT_EQ(bigger.texture()->GetPixel32(1, 1).r, 10);
  EXPECT_EQ(bigger.texture()->GetPixel32(2, 1).r, 20);
  EXPECT_EQ(bigger.texture()->GetPixel32(3, 3).r, 40);
}

}  // namespace
