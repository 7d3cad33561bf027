// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ParentSettings: the choices a parent makes for how colouring behaves, kept in the
// preference store (StoredKeys::CloseGaps and StayInside). A missing key reads as the default.
// PrivacyCard: the grown-ups' card that says what the app does with the child's pictures, and
// the privacy text behind its "Read more", both in the app's language.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace app {

struct ParentSettings {
  static bool CloseGaps();
  static void SetCloseGaps(bool on);
  static bool StayInside();
  static void SetStayInside(bool on);
};

// Sits on the privacy card's shade. The close key and the back key (Escape) close the privacy
// text when it shows and the card otherwise.
class PrivacyCard : public engine::Component {
 public:
  // What the card says, and the privacy text shipped with the app, in the app's language.
  static std::string Summary();
  static std::string Text();

  engine::Ref<engine::GameObject> text;  // the privacy text, over the card

  void ReadMore();
  void Close();
  void Update() override;
};

}  // namespace app
