// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/select_pen.h"

#include <string>

#include "colouring/brush.h"
#include "colouring/game_manager.h"
#include "colouring/colouring_context.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"

namespace app {

namespace {

// Switches on the tool toggle of the given name, so its handlers run as for a tap on it.
void SwitchToolOn(const std::string& name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  engine::Toggle* toggle = object ? object->GetComponent<engine::Toggle>() : nullptr;
  if (!toggle) {
    engine::Debug::LogWarning("SelectPen: no toggle named " + name + " in the scene");
    return;
  }
  // A toggle that is already on is left alone, so touching a pen of the active tool does not run
  // its handlers again.
  if (!toggle->isOn()) toggle->SetIsOn(true);
}

}  // namespace

void SelectPen::Start() {
  // Taken before the lift below, because LowerRow and lifted() measure from the resting height.
  tr = transform().localPosition.y;
  started_ = true;
  if (!liftAtStart) return;
  glm::vec3& p = transform().localPosition;
  p = {p.x, p.y + Y, 0.0f};
  MakeColourCurrent(color);
}

void SelectPen::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  // Touching a pen while another tool is active brings back the pen's tool.
  const std::string& tag = gameObject().tag;
  if (tag == "Bucket" || tag == "Brush") SwitchToolOn(tag);

  // Lowers this pen too, so the lift starts from tr again: with tr = 10 and Y = 30, repeated
  // touches end at 40 and do not climb.
  LowerRow();
  glm::vec3& p = transform().localPosition;
  p = {p.x, p.y + Y, 0.0f};
  MakeColourCurrent(color);

  const ColouringContext* screen = ContextOr(context);
  engine::AudioSource* source = screen ? screen->Speaker() : nullptr;
  if (!ColorAudio) {
    engine::Debug::Log("No audio");
    return;
  }
  if (!source) return;
  // Cuts off the sound still playing, so that quick touches do not overlap.
  if (source->isPlaying()) source->Stop();
  source->PlayOneShot(ColorAudio);
}

void SelectPen::test() {
  LowerRow();
  MakeColourCurrent(engine::Color::white());
}

void SelectPen::SelectThisColor() {
  glm::vec3& p = transform().localPosition;
  p = {p.x, Y, 0.0f};
  MakeColourCurrent(color);
}

// The limit is half the lift: with tr = 0 and Y = 30, a pen above 15 counts as lifted. Before
// Start, tr is not yet measured, so liftAtStart answers.
bool SelectPen::lifted() const {
  return started_ ? transform().localPosition.y > tr + Y * 0.5f : liftAtStart;
}

// Puts each pen back to its own tr and skips children without a SelectPen; a pen without a parent
// lowers only itself.
void SelectPen::LowerRow() {
  engine::Transform* row = transform().parent();
  if (!row) {
    glm::vec3& p = transform().localPosition;
    p = {p.x, tr, 0.0f};
    return;
  }
  for (int i = 0; i < row->childCount(); ++i) {
    engine::Transform* child = row->GetChild(i);
    if (auto* pen = child->GetComponent<SelectPen>()) child->localPosition = {child->localPosition.x, pen->tr, 0.0f};
  }
}

// Without a context or a brush the colour stays as it was, though the callers have already moved
// the pens.
void SelectPen::MakeColourCurrent(const engine::Color& c) const {
  const ColouringContext* screen = ContextOr(context);
  Brush* brush = screen ? screen->currentBrush.get() : nullptr;
  if (!brush) return;
  brush->CurrentColor = c;
  brush->ColorSelection();
}

}  // namespace app
