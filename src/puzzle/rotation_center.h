// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// RotationCenter: the puzzle itself. It cuts the picture into N x N square pieces (sprites
// over the picture's own texture, no pixels copied), places each where its part of the
// picture shows on screen but at a random depth, and spins the cluster at random. The
// player drags to turn the cluster about the world origin; once it faces the camera again
// while the pointer is held (its rotation's x and y within 0.01 of upright) control is
// taken away, the cluster eases upright, the whole picture replaces the pieces and plays
// "Bump", and the game controller hears that the picture is solved.
// The cluster sits at the world origin; its first child is the whole picture, the pieces
// follow it. The main camera must be orthographic and look along +z.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"

namespace app {

class GameController;

class RotationCenter : public engine::Component {
 public:
  engine::Ref<GameController> gameController;
  float rotationSpeed = 20000;  // drag gain
  float smooth = 0.5f;          // blend towards the drag target, per frame
  float finishSmooth = 0.1f;    // part of the remaining turn removed per frame while settling
  float inertia = 0.05f;        // part of the spin lost per frame after release
  glm::vec3 pressedPos{0.0f};   // pointer from the screen centre at the previous step
  glm::vec3 actualPos{0.0f};    // and at this step
  float targetRotX = 0;         // degrees about the world up axis this frame
  float targetRotY = 0;         // degrees about the world right axis this frame
  bool canRotate = false;
  bool started = false;
  engine::Template pieceTemplate;  // an object with a sprite renderer
  engine::Ref<engine::SpriteRenderer> imageSR;  // the whole picture; it carries a sprite mask
  engine::Ref<engine::Animator> imageAnimator;  // plays "Bump" on the whole picture
  int gridSize = 0;                             // N of the current puzzle
  int imageSize = 512;                          // side of the pictures, in texels
  engine::Ref<engine::Camera> mainCamera;
  // The choices of N, each equally likely.
  std::vector<int> gridSizes{10, 12, 14, 16, 20};

  void Start() override;
  void Update() override;

  // Picks N and starts cutting the picture of imageSR; the pieces appear at the end of the
  // frame and the player takes control about two frames later.
  void SplitImage();
  // Leaves the puzzle: the pieces go, a split still under way stops and makes no more,
  // and the cluster stands upright. The whole picture stays hidden.
  void DestroyParts();

  // The pointer (the primary mouse button or the first touch) from the screen centre, in
  // pixels.
  static glm::vec3 GetCorrectedMousePos();
  // The angle in degrees between two rotations, 0 when they are equal within 1e-6.
  static float Angle(const glm::quat& a, const glm::quat& b);
  // a + (b - a) t with t clamped to 0..1.
  static float Lerp(float a, float b, float t);

 private:
  engine::Routine Split(engine::SpritePtr picture);
  void Control();
  void Settle();
  void Turn();
  void RemovePieces();

  engine::RoutineId split_ = 0;
};

}  // namespace app
