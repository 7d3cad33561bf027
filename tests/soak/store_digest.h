// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// StoreDigest: one number for everything a preference store holds as reads see it (every
// key with its type and value), so two states can be compared without copying them: the
// crash tests compare the store found after a kill with the saves the killed run reported.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/preference_store.h"

namespace soak {

inline std::uint64_t StoreDigest(const platform::PreferenceStore& store) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;  // the end of a field
  };
  // A value of one type reads as the default through the other two; defaults no value has
  // tell the three apart.
  const std::string noText("\x01\x02no text", 9);
  constexpr std::int32_t kNoInt = std::numeric_limits<std::int32_t>::min() + 7;
  for (const std::string& key : store.Keys()) {
    mix(key);
    const std::int32_t i = store.GetInt(key, kNoInt);
    float f = store.GetFloat(key, -0.0f);
    std::uint32_t bits = 0;
    if (std::isnan(f)) f = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&bits, &f, sizeof bits);
    mix(std::to_string(i) + "/" + std::to_string(bits));
    mix(store.GetString(key, noText));
  }
  return h;
}

}  // namespace soak
