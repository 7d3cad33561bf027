// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// RegionHint: the colouring screen's hint. Asked (its key), it makes the regions of the page that
// are still blank twinkle for a moment: a golden glow over each, pulsing kTwinkles times over
// kSeconds, then gone. Regions too small to see at zoom 1 are left out, as the celebration
// leaves them out. It sits on the page object beside the painter and its PageSession; the
// glow is a picture of the page's size drawn over it, made when asked and let go after.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/deadline.h"
#include "engine/core/object.h"
#include "engine/graphics/texture2d.h"
#include "engine/ui/image.h"

namespace app {

class RegionHint : public engine::Component {
 public:
  static constexpr float kSeconds = 1.6f;
  static constexpr int kTwinkles = 3;

  // Makes the blank regions twinkle (again from the start when they already do).
  void Show();
  bool showing() const { return twinkle_.running(); }
  // The regions of the last hint, and the glow over them while it shows.
  const std::vector<std::uint32_t>& regions() const { return regions_; }
  const engine::Image* glow() const { return glow_.get(); }

  void Update() override;
  void OnDisable() override;

 private:
  void Hide();

  engine::Deadline twinkle_;
  engine::Ref<engine::Image> glow_;
  std::vector<std::uint32_t> regions_;
};

}  // namespace app
