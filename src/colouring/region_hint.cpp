// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/region_hint.h"

#include <cmath>
#include <string>

#include "colouring/page_session.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/rect_transform.h"
#include "colouring/painter.h"

namespace app {

namespace {

// Builds a picture of the page's size that is gold on the paper of the regions still to colour,
// then animates only the alpha of the image showing it. Show paints the picture and starts the
// deadline, Update turns elapsed time into alpha until the deadline passes, and Hide ends the hint
// both then and when the component is disabled.
constexpr engine::Color32 kGlow{255, 214, 64, 255};  // the app's sunny yellow

}  // namespace

void RegionHint::Show() {
  auto* session = GetComponent<PageSession>();
  auto* painter = GetComponent<Painter>();
  if (!session || !painter || !painter->texture || !painter->regions) return;
  regions_ = session->completion().regionsLeftToSee();
  if (regions_.empty()) return;
  const PageRegions& regions = *painter->regions;
  const int w = regions.width(), h = regions.height();
  // The loop below reads labels and line art at the page's own x and y, so a size mismatch ends
  // the hint before any picture is made.
  if (w != painter->texture->width() || h != painter->texture->height() || painter->mask.width() != w) return;

  // The glow: the paper of each blank region, clear elsewhere (the lines show through).
  std::vector<bool> lit(static_cast<std::size_t>(regions.count()) + 1, false);
  // The table has count() + 1 slots, so region numbers index it directly.
  for (std::uint32_t r : regions_) lit[r] = true;
  auto texture = std::make_shared<engine::Texture2D>(w, h, engine::Color32{0, 0, 0, 0});
  std::span<engine::Color32> pixels = texture->data();
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* labels = regions.row(y);
    const std::uint8_t* line = painter->mask.row(y);
    for (int x = 0; x < w; ++x)
      if (!line[x] && lit[labels[x]]) pixels[static_cast<std::size_t>(y) * w + x] = kGlow;
  }
  texture->MarkChanged({0, 0, w, h});
  texture->Apply();

  // The image is made once and reused; later hints only give it a new sprite.
  if (!glow_) {
    auto* rt = engine::RectTransform::Create("HintGlow", &transform());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    glow_ = rt->gameObject().AddComponent<engine::Image>();
    glow_->raycastTarget = false;  // taps go on to the page
  }
  glow_->sprite = engine::Sprite::Create(texture);
  // Alpha 0 matches the start of the pulse, so nothing flashes before the first Update.
  glow_->color = engine::Color(1, 1, 1, 0);
  glow_->gameObject().SetActive(true);
  twinkle_.Start(kSeconds);
  engine::Debug::Log("Hint: " + std::to_string(regions_.size()) + " regions to colour");
}

void RegionHint::Update() {
  if (!twinkle_.running()) return;
  if (twinkle_.passed()) {
    Hide();
    return;
  }
  // Pulses that rise and fall kTwinkles times, brightest in the middle of each.
  const double phase = twinkle_.elapsed() / kSeconds * kTwinkles;
  // Squaring keeps the falling half of the sine positive: at 0.8 s the phase is 1.5, s is -1 and
  // the alpha peaks at 0.85.
  const double s = std::sin(phase * 3.14159265358979);
  if (glow_) glow_->color = engine::Color(1, 1, 1, static_cast<float>(0.85 * s * s));
  if (engine::Engine::HasCurrent()) engine::Engine::Current().RequestFrame();
}

void RegionHint::OnDisable() { Hide(); }

void RegionHint::Hide() {
  twinkle_.Stop();
  if (!glow_) return;
  glow_->sprite = nullptr;  // the picture goes with it
  glow_->gameObject().SetActive(false);
}

}  // namespace app
