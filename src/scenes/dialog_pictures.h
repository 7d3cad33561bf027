// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// For children who cannot read yet: the pictures on the choices of the colouring screen's
// dialogs (the page with a tick for keeping it, an arrow to the house for going home, the bin
// for starting again, the brush for going on colouring), made of the app's own icons and the
// page itself, and the voice that reads out a dialog's question each time the dialog opens, in
// the app's language (its clips made by tools/make_dialog_voices.sh). The voice plays through
// the app's sound, so the sound key silences it.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace scenes {

enum class ChoicePicture { None, KeepPage, GoHome, StartAgain, KeepColouring };

// Draws the picture of a choice into area (a square).
void DrawChoicePicture(engine::RectTransform* area, ChoicePicture picture);

// The voice of a dialog's question (sounds/NAME.ogg, or sounds/<language>/NAME.ogg in another
// language); none when the file is missing.
std::shared_ptr<engine::AudioClip> QuestionVoice(const std::string& name);

// Sits on a dialog and reads its question out whenever the dialog opens.
class DialogVoice : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> clip;
  void OnEnable() override;
};

}  // namespace scenes
