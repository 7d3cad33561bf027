// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PaintDecal: a splash of paint lying on a surface, the decal the splash painter copies. On
// its first frame it finds the surface under it, draws right after that surface's mesh and
// trims its square to the face it lies on, so paint never hangs over an edge; over its last
// seconds it fades out. Its square lies in its own x-y plane and faces along -z.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"

namespace app {

class PaintDecal : public engine::Component {
 public:
  float size = 0.5f;      // the square's side, in its own units
  float lifetime = 25.0f;  // seconds until it is gone
  float fadeTime = 3.0f;   // the last seconds, in which it fades
  engine::Color paint = engine::Color::white();

  void Awake() override;
  void Start() override;
  void Update() override;

  // A white splat with soft edges and a few drops around it, to be tinted.
  static const engine::TexturePtr& SplatTexture();

 private:
  void Trim();
  float born_ = 0;
};

}  // namespace app
