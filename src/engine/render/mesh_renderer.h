// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MeshRenderer: textured, tinted triangles in the world (walls, boxes, paint decals), drawn
// for every camera whose culling mask holds the object's layer, in perspective or
// orthographically as that camera sees. Each triangle is split into smaller ones (so that a
// texture keeps its perspective across a wall), clipped at the camera's near plane, and left
// out when it faces away from the camera unless the renderer is two-sided. A triangle's front
// is the side from which its corners run counter-clockwise, as AddQuad's corners do seen
// from the front. There is no depth buffer: renderers draw by sortingOrder, then from far to
// near by the distance of their centre, and a renderer attached to another (a decal on a
// wall) draws right after that one.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"
#include "engine/math/rect.h"

namespace engine {

class Camera;
namespace ui {
class BatchList;
}

class MeshRenderer : public Component {
 public:
  struct Vertex {
    glm::vec3 position{0.0f};  // in the object's own space
    glm::vec2 uv{0.0f};        // v = 0 at the texture's bottom row
    Color color = Color::white();
  };

  std::vector<Vertex> vertices;
  std::vector<int> indices;  // three per triangle
  TexturePtr texture;        // null: plain colour
  Color color = Color::white();  // multiplies every vertex colour
  int sortingOrder = 0;
  bool twoSided = false;
  // Each triangle is drawn as subdivisions x subdivisions smaller ones (1: as it is).
  int subdivisions = 1;
  Ref<MeshRenderer> attachedTo;

  void Clear();
  // Two triangles over the corners bottom-left, top-left, top-right, bottom-right as seen from
  // the front, with the uv rectangle's corners on them.
  void AddQuad(const glm::vec3 corners[4], const Rect& uv = {0, 0, 1, 1}, const Color& c = Color::white());
  // The centre of the vertices' bounds in world space.
  glm::vec3 worldCentre() const;

  // Enabled mesh renderers on active objects, in the order they were enabled.
  static std::span<MeshRenderer* const> all();

  void OnEnable() override;
  void OnDisable() override;
};

// Appends the triangles of every mesh renderer the camera sees, in draw order.
void BuildMeshBatches(const Camera& camera, ui::BatchList& out);

}  // namespace engine
