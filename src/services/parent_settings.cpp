// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/parent_settings.h"

#include "platform/preference_store.h"

namespace app {

namespace {

bool Read(const char* key, bool fallback) {
  return platform::PreferenceStore::Instance().GetInt(key, fallback ? 1 : 0) != 0;
}

void Write(const char* key, bool on) { platform::PreferenceStore::Instance().SetInt(key, on ? 1 : 0); }

}  // namespace

bool ParentSettings::CloseGaps() { return Read(kCloseGaps, true); }
void ParentSettings::SetCloseGaps(bool on) { Write(kCloseGaps, on); }
bool ParentSettings::StayInside() { return Read(kStayInside, false); }
void ParentSettings::SetStayInside(bool on) { Write(kStayInside, on); }

}  // namespace app
