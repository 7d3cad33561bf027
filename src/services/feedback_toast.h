// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// FeedbackToast: tells the user, briefly, in words and a picture and with a sound, what became
// of what they asked for: a picture kept in the album, saved to the gallery, or a share that
// could not be made. It shows over every screen (a keep that goes home shows on the album),
// lets every touch through, and fades after kSeconds. The scenes make it once and give it its
// looks; Show() works from anywhere and logs "Feedback: " and the words shown.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/deadline.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/preference_store.h"

namespace app {

enum class Feedback { Kept, Saved, SaveFailed, ShareFailed, Printing, Printed, PrintSaved, PrintFailed };
constexpr int kFeedbackKinds = 8;

class FeedbackToast : public engine::Component {
 public:
  static constexpr float kSeconds = 1.4f;      // fully shown
  static constexpr float kFadeSeconds = 0.3f;  // then fading

  // The words each feedback says, unless Show is given others, in the language in use.
  static std::string Words(Feedback what);
  // What a failed save of the picture says, for why the store could not take it.
  static std::string CouldNotKeep(
      platform::PreferenceStore::Problem why = platform::PreferenceStore::Problem::CannotWrite);

  struct Look {
    engine::SpritePtr picture;
    std::shared_ptr<engine::AudioClip> sound;
  };

  static inline engine::Ref<FeedbackToast> instance;

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Text> label;
  Look looks[kFeedbackKinds];

  // Shows the feedback; words, when given, replace its own.
  static void Show(Feedback what, const std::string& words = "");
  // The words on screen; empty when nothing shows.
  const std::string& shown() const { return shown_; }

  void Awake() override;
  void Update() override;

 private:
  void Present(Feedback what, const std::string& words);
  std::string shown_;
  engine::Deadline fade_;  // when the card starts to fade
};

}  // namespace app
