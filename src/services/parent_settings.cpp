// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/parent_settings.h"

#include "services/stored_keys.h"

namespace app {

namespace {

bool Read(const StoredKey<std::int32_t>& key) { return key.Read() != 0; }

void Write(const StoredKey<std::int32_t>& key, bool on) { key.Write(on ? 1 : 0); }

}  // namespace

bool ParentSettings::CloseGaps() { return Read(StoredKeys::CloseGaps); }
void ParentSettings::SetCloseGaps(bool on) { Write(StoredKeys::CloseGaps, on); }
bool ParentSettings::StayInside() { return Read(StoredKeys::StayInside); }
void ParentSettings::SetStayInside(bool on) { Write(StoredKeys::StayInside, on); }

}  // namespace app
