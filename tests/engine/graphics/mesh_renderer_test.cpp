// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// World meshes as a perspective camera sees them: back faces left out, triangles cut at the
// near plane, splitting for the texture's perspective, and the draw order of surfaces and of
// the decals attached to them.
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas_batches.h"

using namespace engine;

namespace {

class MeshTest : public ::testing::Test {
 protected:
  MeshTest() {
    Screen::SetResolution(800, 600);
    GameObject* g = GameObject::Create("Camera");
    camera = g->AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 60;
  }

  // A square of side 2 at depth z facing the camera (or away from it).
  MeshRenderer* Square(const std::string& name, float z, bool facing = true, Color c = Color::white()) {
    auto* mesh = GameObject::Create(name)->AddComponent<MeshRenderer>();
    glm::vec3 q[4] = {{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}};
    if (!facing) std::swap(q[1], q[3]);
    mesh->AddQuad(q, {0, 0, 1, 1}, c);
    return mesh;
  }
  // Each drawn triangle's first vertex colour, in draw order.
  std::vector<std::uint8_t> RedsDrawn() {
    list.Clear();
    BuildMeshBatches(*camera, list);
    std::vector<std::uint8_t> reds;
    for (const auto& b : list.batches())
      for (std::size_t i = 0; i < b.indices.size(); i += 3) reds.push_back(b.vertices[b.indices[i]].r);
    return reds;
  }
  int Triangles() { return static_cast<int>(RedsDrawn().size()); }

  Engine engine;
  Camera* camera = nullptr;
  ui::BatchList list;
};

TEST_F(MeshTest, AFaceTurnedAwayIsLeftOutUnlessTwoSidedAndTheProjectionIsThePerspectiveOne) {
  MeshRenderer* front = Square("Front", 5);
  EXPECT_EQ(Triangles(), 2);
  // The square's centre is the screen's centre, and its right edge 1 / (5 tan 30) of the half height.
  const auto& v = list.batches()[0].vertices;
  const float halfH = 5 * std::tan(glm::radians(30.0f));
  EXPECT_NEAR(v[2].x, 400 + 1 / (halfH * 800.0f / 600.0f) * 400, 0.01f);
  EXPECT_NEAR(v[2].y, 300 + 1 / halfH * 300, 0.01f);
  front->SetEnabled(false);
  MeshRenderer* back = Square("Back", 5, false);
  EXPECT_EQ(Triangles(), 0);
  back->twoSided = true;
  EXPECT_EQ(Triangles(), 2);
  back->subdivisions = 3;
  EXPECT_EQ(Triangles(), 2 * 9) << "each triangle split into 3 x 3";
}

TEST_F(MeshTest, TrianglesReachingBehindTheCameraAreCutAtTheNearPlane) {
  // A floor from behind the camera to far in front of it.
  auto* floor = GameObject::Create("Floor")->AddComponent<MeshRenderer>();
  const glm::vec3 q[4] = {{-2, -1, -5}, {-2, -1, 10}, {2, -1, 10}, {2, -1, -5}};
  floor->AddQuad(q);
  list.Clear();
  BuildMeshBatches(*camera, list);
  ASSERT_FALSE(list.batches().empty());
  int vertices = 0;
  for (const auto& b : list.batches())
    for (const auto& v : b.vertices) {
      ++vertices;
      // What is drawn lies in front of the near plane: below the horizon, not thrown above it.
      EXPECT_LT(v.y, 300.0f);
      EXPECT_GE(v.u, 0.0f);
      EXPECT_LE(v.v, 1.0f);
    }
  EXPECT_GT(vertices, 4) << "the cut adds corners";
}

TEST_F(MeshTest, RenderersDrawFarToNearByOrderAndADecalRightAfterItsSurface) {
  MeshRenderer* far = Square("Far", 9, true, Color32(10, 0, 0, 255));
  Square("Near", 4, true, Color32(20, 0, 0, 255));
  MeshRenderer* top = Square("Top", 8, true, Color32(30, 0, 0, 255));
  top->sortingOrder = 1;
  MeshRenderer* decal = Square("Decal", 8.99f, true, Color32(40, 0, 0, 255));
  decal->attachedTo = far;
  EXPECT_EQ(RedsDrawn(), (std::vector<std::uint8_t>{10, 10, 40, 40, 20, 20, 30, 30}));
  // A decal whose surface is gone draws in its own place.
  DestroyImmediate(&far->gameObject());
  EXPECT_EQ(RedsDrawn(), (std::vector<std::uint8_t>{40, 40, 20, 20, 30, 30}));
}

}  // namespace
