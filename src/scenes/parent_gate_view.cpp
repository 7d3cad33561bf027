// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/parent_gate_view.h"

#include <string>

#include "services/parent_gate.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "scenes/scene_kit.h"

namespace scenes {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

constexpr int kSortingOrder = 900;  // over every scene, under the notices
const Color kShade{0.24f, 0.22f, 0.33f, 0.6f};

// A key of the keypad: a rounded pill with a digit or an icon, at column c and row r.
engine::Button* PadKey(RectTransform* pad, const std::string& name, int c, int r, const std::string& caption,
                       const std::string& icon, const Color& colour) {
  // The cells repeat every 118 across and 90 down, so column 2, row 3 starts at (236, -270); y is
  // negative because the key hangs from the pad's top left corner. MakeParentGate repeats these
  // sizes in the keypad's box, so change both together.
  constexpr float w = 104, h = 76, gap = 14;
  RectTransform* key = Box(name, pad, {0, 1}, {0, 1}, {0, 1}, {c * (w + gap), -r * (h + gap)}, {w, h});
  Round(key, colour, 20);
  // An icon takes the place of the caption, so a caption passed along with an icon is not drawn.
  if (!icon.empty())
    Paint(Fill("Icon", key, 30, 16, 30, 16), Color::white(), Icon(icon))->preserveAspect = true;
  else
    Label(key, caption, 40, kInk, TextAnchor::MiddleCenter, true);
  // A digit key has no "Icon" child, hence the null check. The picture lets touches through to the
  // pill beneath it.
  if (auto* picture = key->Find("Icon")) picture->GetComponent<engine::Image>()->raycastTarget = false;
  return key->gameObject().AddComponent<engine::Button>();
}

}  // namespace

// Builds the whole tree first, then hands its parts to the ParentGate component, which the keys
// call. A second call returns at once while a gate exists, so any scene may ask for it without
// stacking two.
void MakeParentGate() {
  if (app::ParentGate::instance) return;
  RectTransform* root = RectTransform::Create("ParentGate");
  root->gameObject().AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  auto* scaler = root->gameObject().AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 800};
  scaler->matchWidthOrHeight = 0.5f;

  // The shade takes every touch beside the card: a child's tap there does nothing.
  RectTransform* shade = Fill("GateShade", root);
  Paint(shade, kShade);
  RectTransform* card = Box("GateCard", shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 700});
  Round(card, Color::white(), 40);
  // The heading keeps clear of the close key in the corner, on both sides so it stays centred.
  RectTransform* heading = Row("Heading", card, 28, 56);
  // Only x changes here; y is read back so the row keeps its place and height. The close key's
  // centre is 44 in from the edge and it is 64 wide, so it reaches 76 in, and 96 leaves 20 free.
  heading->SetOffsetMin({96, heading->offsetMin().y});
  heading->SetOffsetMax({-96, heading->offsetMax().y});
  Label(heading, tr("Ask a grown-up"), 40, kInk, TextAnchor::MiddleCenter, true);
  RectTransform* hint = Row("Hint", card, 86, 34);
  hint->SetOffsetMin({30, hint->offsetMin().y});
  hint->SetOffsetMax({-30, hint->offsetMax().y});
  Label(hint, tr("Grown-ups: type the answer to go on."), 24, kInk, TextAnchor::MiddleCenter);
  engine::Text* question = Label(Row("Question", card, 128, 48), "", 32, kGrape, TextAnchor::MiddleCenter, true);
  // After a wrong answer, and while the gate is shut, it says so here.
  RectTransform* noticeRow = Row("Notice", card, 178, 36);
  noticeRow->SetOffsetMin({30, noticeRow->offsetMin().y});
  noticeRow->SetOffsetMax({-30, noticeRow->offsetMax().y});
  engine::Text* notice = Label(noticeRow, "", 26, kCoral, TextAnchor::MiddleCenter, true);
  RectTransform* shown = Box("Typed", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -222}, {220, 70});
  Round(shown, kTrack, 35);
  engine::Text* typed = Label(shown, "?", 44, kInk, TextAnchor::MiddleCenter, true);

  auto* gate = root->gameObject().AddComponent<app::ParentGate>();
  // The listeners hold this reference and test it on each press, so a key pressed after the gate
  // is gone does nothing.
  const engine::Ref<app::ParentGate> self(gate);
  auto on = [self](void (app::ParentGate::*action)()) {
    return [self, action] {
      if (app::ParentGate* g = self.get()) (g->*action)();
    };
  };
  // Three columns and four rows of PadKey's cells make 340 by 346. Starting 308 down, the pad ends
  // at 654 of the card's 700.
  RectTransform* pad = Box("Keypad", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -308}, {3 * 104 + 2 * 14, 4 * 76 + 3 * 14});
  pad->gameObject().AddComponent<engine::CanvasGroup>();
  for (int d = 0; d <= 9; ++d) {
    // 1 to 9 fill three rows from the top, and 0 sits alone in the middle of the fourth, between
    // delete and OK. For 6, 5 % 3 gives column 2 and 5 / 3 gives row 1.
    const int c = d == 0 ? 1 : (d - 1) % 3, r = d == 0 ? 3 : (d - 1) / 3;
    PadKey(pad, "GateKey" + std::to_string(d), c, r, std::to_string(d), "", kTrack)->onClick.AddListener([self, d] {
      if (app::ParentGate* g = self.get()) g->Press(d);
    });
  }
  PadKey(pad, "GateDelete", 0, 3, "", "back", kSun)->onClick.AddListener(on(&app::ParentGate::Delete));
  PadKey(pad, "GateOK", 2, 3, "", "check", kTeal)->onClick.AddListener(on(&app::ParentGate::Submit));
  RectTransform* close = Box("GateClose", card, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-44, -44}, {64, 64});
  Round(close, kTrack, 32);
  Paint(Fill("Icon", close, 14, 14, 14, 14), Color::white(), Icon("close"))->raycastTarget = false;
  close->gameObject().AddComponent<engine::Button>()->onClick.AddListener(on(&app::ParentGate::Cancel));

  // The panel is the shade, not the root: hiding it takes the card along while the object carrying
  // the gate stays active.
  gate->panel = &shade->gameObject();
  gate->questionText = question;
  gate->typedText = typed;
  gate->noticeText = notice;
  gate->keypad = &pad->gameObject();
  shade->gameObject().SetActive(false);
  // The gate outlives scene changes, which is what makes the early return at the top enough for
  // later scenes.
  engine::DontDestroyOnLoad(&root->gameObject());
}

}  // namespace scenes
