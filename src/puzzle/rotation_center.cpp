// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/rotation_center.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/sprite_mask.h"
#include "puzzle/game_controller.h"

namespace app {

namespace {
// Scatters a picture's pieces in depth, lets the player turn the cluster, and brings the whole
// picture back once it faces the camera. SplitImage picks the grid and starts Split, which hides
// the picture, then raises canRotate and started. Update passes each frame to Control while
// canRotate holds and to Settle afterwards. Settle ends the puzzle and reports it; DestroyParts is
// the way out at other times.
const glm::quat kUpright{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

float RotationCenter::Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Uses the absolute dot because q and -q are the same rotation, and caps it at 1 since rounding
// past that would make acos return NaN. A dot of 0.5 gives 2 * 60 = 120 degrees.
float RotationCenter::Angle(const glm::quat& a, const glm::quat& b) {
  const float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return dot > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(dot));
}

glm::vec3 RotationCenter::GetCorrectedMousePos() {
  // The first finger drives the mouse, so the mouse is the pointer for both.
  const glm::vec3 p = engine::Input::mousePosition();
  return {p.x - static_cast<float>(engine::Screen::width) * 0.5f, p.y - static_cast<float>(engine::Screen::height) * 0.5f,
          0.0f};
}

void RotationCenter::Start() { mainCamera = engine::Camera::main(); }

// [SECTION] splitting ------------------------------------------------------------------------

void RotationCenter::SplitImage() {
  if (!imageSR || !imageSR->sprite || gridSizes.empty()) return;
  gridSize = gridSizes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(gridSizes.size())))];
  if (auto* mask = imageSR->GetComponent<engine::SpriteMask>()) mask->sprite = imageSR->sprite;
  split_ = StartCoroutine(Split(imageSR->sprite));
}

engine::Routine RotationCenter::Split(engine::SpritePtr picture) {
  // The camera and picture are looked up after this wait, so the checks below see them as they are
  // when cutting begins.
  co_await engine::EndOfFrame{};
  engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
  if (!camera || !imageSR || !picture || gridSize <= 0) co_return;

  // The picture's rectangle on screen, from its centre and the size of its world bounds.
  glm::vec3 corners[4];
  glm::vec3 lo(0.0f), hi(0.0f);
  if (imageSR->GetWorldCorners(corners)) {
    lo = hi = corners[0];
    for (const glm::vec3& c : corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
  }
  const glm::vec3 centre = camera->WorldToScreenPoint(imageSR->transform().position());
  // The size is projected as if it were a point, so subtracting the centre gives pixels only while
  // the picture sits at the world origin: at 100 pixels per unit, a width of 5 around x = 400
  // lands on 900, leaving 500.
  const glm::vec3 extent = camera->WorldToScreenPoint(hi - lo);
  const float width = extent.x - centre.x, height = extent.y - centre.y;
  const float left = centre.x - width * 0.5f, bottom = centre.y - height * 0.5f;

  const int n = gridSize;
  const int p = imageSize / n;
  const float w = width / static_cast<float>(n), h = height / static_cast<float>(n);
  engine::Transform& cluster = transform();
  for (int c = 0; c < n; ++c) {
    for (int r = 0; r < n; ++r) {
      const float cellX = left + w * static_cast<float>(c), cellY = bottom + h * static_cast<float>(r);
      auto sprite = engine::Sprite::Create(picture->texture,
                                           {static_cast<float>(c * p), static_cast<float>(r * p), static_cast<float>(p),
                                            static_cast<float>(p)},
                                           {0.5f, 0.5f}, 97.0f);
      const glm::vec3 world = camera->ScreenToWorldPoint({cellX + w * 0.5f, cellY + h * 0.5f, 0.0f});
      // An orthographic camera doesn't show depth head on, so the pieces join into the picture
      // only when the cluster faces it.
      const float z = engine::Random::Range(-1.0f, 1.0f);
      engine::GameObject* piece = engine::Instantiate(pieceTemplate, {world.x, world.y, z}, kUpright, &cluster);
      if (auto* renderer = piece->GetComponent<engine::SpriteRenderer>()) renderer->sprite = std::move(sprite);
    }
  }
  imageSR->gameObject().SetActive(false);
  cluster.SetLocalEulerAngles({engine::Random::Range(-360.0f, 360.0f), engine::Random::Range(-360.0f, 360.0f),
                               engine::Random::Range(-360.0f, 360.0f)});
  co_await engine::Seconds{engine::Time::deltaTime};
  // Must precede started: Update would otherwise find canRotate false and let Settle solve an
  // untouched puzzle.
  canRotate = true;
  co_await engine::Seconds{engine::Time::deltaTime};
  started = true;
  co_await engine::NextFrame{};
  split_ = 0;
}

// [SECTION] every frame ----------------------------------------------------------------------

void RotationCenter::Update() {
  if (!started) return;
  if (canRotate)
    Control();
  else
    Settle();
}

void RotationCenter::Control() {
  if (engine::Input::GetMouseButtonDown(0)) {
    // The press only takes hold: a cluster still coasting stops here.
    pressedPos = actualPos = GetCorrectedMousePos();
    targetRotX = targetRotY = 0;
    return;
  }
  if (engine::Input::GetMouseButton(0)) {
    const glm::quat q = transform().rotation();
    // Only x and y are tested, so a picture facing the camera but rolled in its own plane counts
    // too; Settle takes out the roll. An x of 0.01 alone is a turn of about 1.15 degrees.
    if (std::fabs(q.x) < 0.01f && std::fabs(q.y) < 0.01f) canRotate = false;
    actualPos = GetCorrectedMousePos();
    const float dt = engine::Time::deltaTime;
    const float sw = static_cast<float>(std::max(1, engine::Screen::width));
    const float sh = static_cast<float>(std::max(1, engine::Screen::height));
    // On a 1000-pixel width, a first move of 10 pixels right aims at -200; blending halfway from 0
    // gives -100, and a 0.02 s frame makes that -2 degrees.
    targetRotX = Lerp(targetRotX, -rotationSpeed * (actualPos.x - pressedPos.x) / sw, smooth) * dt;
    targetRotY = Lerp(targetRotY, rotationSpeed * (actualPos.y - pressedPos.y) / sh, smooth) * dt;
    Turn();
    // Moves the reference along, so the next frame measures only its own movement and a still
    // pointer aims at zero.
    pressedPos = GetCorrectedMousePos();
    return;
  }
  // Released: the cluster coasts and slows down; coasting through upright solves nothing.
  targetRotX = Lerp(targetRotX, 0, inertia);
  targetRotY = Lerp(targetRotY, 0, inertia);
  if (std::fabs(targetRotX) > 1e-5f || std::fabs(targetRotY) > 1e-5f) engine::Engine::Current().RequestFrame();
  Turn();
}

// The names follow the drag, not the axis: sideways movement (targetRotX) turns about y, vertical
// movement about x.
void RotationCenter::Turn() {
  engine::Transform& t = transform();
  t.RotateAround(glm::vec3(0.0f), {1, 0, 0}, targetRotY);
  t.RotateAround(glm::vec3(0.0f), {0, 1, 0}, targetRotX);
}

// Each frame keeps 0.9 of the remaining angle at the default finishSmooth, so 20 degrees falls
// below 1 after 29 frames; the rest is snapped away as the whole picture takes over.
void RotationCenter::Settle() {
  engine::Transform& t = transform();
  const glm::quat q = glm::slerp(t.rotation(), kUpright, finishSmooth);
  t.SetRotation(q);
  if (Angle(q, kUpright) >= 1.0f) {
    engine::Engine::Current().RequestFrame();  // settling goes on by itself
    return;
  }
  RemovePieces();
  if (imageSR) imageSR->gameObject().SetActive(true);
  if (imageAnimator) imageAnimator->Play("Bump");
  started = false;
  t.SetRotation(kUpright);
  if (gameController) gameController->ImageFinished();
}

// [SECTION] leaving --------------------------------------------------------------------------

void RotationCenter::RemovePieces() {
  // Every child after the whole picture is a piece. Last first, which leaves the same
  // children as taking the second each time, without shifting the rest along.
  engine::Transform& t = transform();
  // Detaching is what lowers childCount, so the loop ends whenever Destroy takes effect.
  while (t.childCount() > 1) {
    engine::Transform* piece = t.GetChild(t.childCount() - 1);
    piece->SetParent(nullptr);
    engine::Destroy(&piece->gameObject());
  }
}

// The routine is stopped first, because a split resuming later would lay new pieces and set
// started again.
void RotationCenter::DestroyParts() {
  if (split_ != 0) StopCoroutine(split_);
  split_ = 0;
  RemovePieces();
  started = false;
  transform().SetRotation(kUpright);
}

}  // namespace app
