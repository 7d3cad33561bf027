// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two texts a stored fill history is made of: a seed position "x,y" and a colour
// "r,g,b,a". Whatever the text, parsing gives a finite position and a colour; a parsed value
// written back the way the history is saved reads back as the same value.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "album/data_manager.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cbfuzz::Quiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using app::DataManager;
#if defined(CB_FUZZ_POSITION)
  const glm::vec2 p = DataManager::StringToPosition(text);
  cbfuzz::Check(std::isfinite(p.x) && std::isfinite(p.y), "a parsed position is not finite");
  // Saved positions keep seven significant digits.
  const glm::vec2 back = DataManager::StringToPosition(DataManager::PositionToString(p));
  for (int i = 0; i < 2; ++i) {
    const float want = p[i], got = back[i];
    cbfuzz::Check(std::fabs(got - want) <= std::fabs(want) * 1e-6f || (std::fabs(want) < 1e-37f && std::fabs(got) < 1e-37f),
                  "a saved position does not read back");
  }
#elif defined(CB_FUZZ_COLOUR)
  const engine::Color32 c = DataManager::StringRGBA32ToColor(text);
  const engine::Color32 back = DataManager::StringRGBA32ToColor(DataManager::ColorToString(c));
  cbfuzz::Check(c.r == back.r && c.g == back.g && c.b == back.b && c.a == back.a, "a saved colour does not read back");
#else
#error "define CB_FUZZ_POSITION or CB_FUZZ_COLOUR"
#endif
  return 0;
}
