// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/color_generateur.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "colouring/brush.h"
#include "colour/color_manager.h"
#include "colour/select_pen.h"
#include "colouring/colouring_context.h"
#include "engine/core/debug.h"
#include "engine/ui/image.h"

namespace app {

namespace {

// What a generated pen takes from its palette record.
struct PenRecord {
  engine::SpritePtr picture;
  engine::Color color;
  std::shared_ptr<engine::AudioClip> sound;
};

// Replaces the pens under parent with one pen per record, pitch apart, then shifts the
// content by half its width so that a content rect anchored at its view's left edge starts
// there.
void BuildRow(engine::RectTransform& parent, const std::vector<PenRecord>& records, const engine::Template& pen,
              int pitch, int lifted) {
  const int n = static_cast<int>(records.size());
  // The old pens go at the end of the frame, so the child count stays steady in this loop.
  for (int i = 0; i < parent.childCount(); ++i) engine::Destroy(&parent.GetChild(i)->gameObject());

  parent.SetSizeDelta({static_cast<float>(n * pitch), 0.0f});
  for (int i = 0; i < n; ++i) {
    // The width is read on every pass: a layout that answers to new children may change it.
    const float width = parent.rect().width;
    engine::GameObject* g = engine::Instantiate(pen);
    g->name = std::to_string(i);
    const PenRecord& record = records[static_cast<std::size_t>(i)];
    if (auto* image = g->GetComponent<engine::Image>()) image->sprite = record.picture;
    if (auto* select = g->GetComponent<SelectPen>()) {
      select->color = record.color;
      select->ColorAudio = record.sound;
      select->liftAtStart = i == lifted;
    }
    g->transform().SetParent(&parent, false);
    // Half the pitch is a whole number: an odd pitch drops its half unit.
    const float x = static_cast<float>(i * pitch) - width * 0.5f + static_cast<float>(pitch / 2);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&g->transform())) rt->SetAnchoredPosition({x, 0.0f});
  }
  parent.SetAnchoredPosition({static_cast<float>(n * pitch) * 0.5f, 0.0f});
}

// The palettes, or null with a warning when the row cannot be built.
ColorManager* Palettes(const engine::Ref<engine::RectTransform>& parent) {
  if (!parent) {
    engine::Debug::LogWarning("ColorGenerateur: no PenParent, the pens cannot be built");
    return nullptr;
  }
  ColorManager* manager = ColorManager::instance.get();
  if (!manager) engine::Debug::LogWarning("ColorGenerateur: no ColorManager, the pens cannot be built");
  return manager;
}

// The pen a choice lifts, when the row has it.
int LiftedPen(const ColorGenerateur::Choice& choice, std::size_t pens) {
  return choice.pen >= 0 && static_cast<std::size_t>(choice.pen) < pens ? choice.pen : -1;
}

Brush* CurrentColour(const ContextHandle& context) {
  const ColouringContext* screen = ContextOr(context);
  return screen ? screen->currentBrush.get() : nullptr;
}

}  // namespace

void ColorGenerateur::Awake() {
  if (!instance) instance = this;
}

void ColorGenerateur::Start() {
  GenerateBucket();
  // The brush's key shows the colour the brush will start with.
  ColorManager* manager = ColorManager::instance.get();
  if (BrushKey && manager && !manager->listBrush.empty()) BrushKey->color = manager->listBrush.front().BrushColor;
}

void ColorGenerateur::Keep(Choice& choice) const {
  app::Brush* current = CurrentColour(context);
  if (!PenParent || PenParent->childCount() == 0 || !current) return;
  choice = {-1, current->CurrentColor, true};
  for (int i = 0; i < PenParent->childCount(); ++i) {
    auto* pen = PenParent->GetChild(i)->GetComponent<SelectPen>();
    if (pen && pen->lifted()) choice.pen = i;
  }
}

void ColorGenerateur::Bring(const Choice& choice, const engine::Color* firstPen, const engine::Ref<engine::Image>& key) {
  app::Brush* current = CurrentColour(context);
  if (!current) return;
  current->key = key;
  // A palette with no pens and no choice of its own leaves the colour as it is.
  if (choice.made)
    current->CurrentColor = choice.colour;
  else if (firstPen)
    current->CurrentColor = *firstPen;
  current->ColorSelection();
}

void ColorGenerateur::GenerateBucket() {
  if (isBucket) return;
  ColorManager* manager = Palettes(PenParent);
  if (!manager) return;
  std::vector<PenRecord> records;
  records.reserve(manager->listBucket.size());
  for (const auto& r : manager->listBucket) records.push_back({r.BucketImage, r.BucketColor, r.ColorAudio});
  Keep(brushChoice);
  isBucket = true;
  const int lifted = bucketChoice.made ? LiftedPen(bucketChoice, records.size()) : 0;
  BuildRow(*PenParent, records, Bucket, BucketDistance, lifted);
  Bring(bucketChoice, records.empty() ? nullptr : &records.front().color, BucketKey);
}

void ColorGenerateur::GenerateBrush() {
  if (!isBucket) return;
  ColorManager* manager = Palettes(PenParent);
  if (!manager) return;
  std::vector<PenRecord> records;
  records.reserve(manager->listBrush.size());
  for (const auto& r : manager->listBrush) records.push_back({r.BrushImage, r.BrushColor, r.ColorAudio});
  Keep(bucketChoice);
  isBucket = false;
  const int lifted = brushChoice.made ? LiftedPen(brushChoice, records.size()) : 0;
  BuildRow(*PenParent, records, Brush, BrushDistance, lifted);
  Bring(brushChoice, records.empty() ? nullptr : &records.front().color, BrushKey);
}

}  // namespace app
