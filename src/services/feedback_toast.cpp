// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/feedback_toast.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "platform/i18n.h"

namespace app {

// The switch has no default; the empty string after it is reached only by a value outside the
// enum.
std::string FeedbackToast::Words(Feedback what) {
  switch (what) {
    case Feedback::Kept:
      return tr("Kept");
    case Feedback::Saved:
      return tr("Saved to {place}", {{"place", "Pictures/MyArt"}});
    case Feedback::SaveFailed:
      return tr("Could not save");
    case Feedback::ShareFailed:
      return tr("Could not share");
    case Feedback::Printing:
      return tr("Getting the page ready...");
    case Feedback::Printed:
      return tr("Sent to the printer");
    case Feedback::PrintSaved:
      return tr("Saved as a PDF");
    case Feedback::PrintFailed:
      return tr("Could not print");
  }
  return "";
}

std::string FeedbackToast::CouldNotKeep(platform::PreferenceStore::Problem why) {
  using Problem = platform::PreferenceStore::Problem;
  switch (why) {
    case Problem::DiskFull:
      return tr("Could not keep the picture: the disk is full");
    case Problem::InUse:
      return tr("Could not keep the picture: another program is using the album");
    // A failure reported without a cause gets the same general words as a store that cannot be
    // written.
    case Problem::None:
    case Problem::CannotWrite:
      break;
  }
  return tr("Could not keep the picture: the album cannot be written");
}

void FeedbackToast::Awake() {
  // The first toast stays the instance; a later one does not take its place while that one lives.
  if (!instance) instance = this;
}

// Before a toast exists nothing can be shown, so the words only go to the log, in the same form
// Present uses.
void FeedbackToast::Show(Feedback what, const std::string& words) {
  if (FeedbackToast* toast = instance.get()) {
    toast->Present(what, words);
    return;
  }
  engine::Debug::Log("Feedback: " + (words.empty() ? Words(what) : words));
}

void FeedbackToast::Present(Feedback what, const std::string& words) {
  // The enum's value is the index, so a new Feedback needs kFeedbackKinds raised with it, or this
  // reads past the end of looks.
  const Look& look = looks[static_cast<int>(what)];
  shown_ = words.empty() ? Words(what) : words;
  // Starting again gives a feedback that arrives during another's time or fade its own full
  // kSeconds.
  fade_.Start(kSeconds);
  engine::Debug::Log("Feedback: " + shown_);
  if (label) label->text = shown_;
  if (picture) picture->sprite = look.picture;
  // An earlier fade leaves the alpha near 0, and nothing else here brings it back.
  if (group) group->alpha = 1;
  if (panel) panel->SetActive(true);
  if (look.sound)
    if (auto* source = GetComponent<engine::AudioSource>()) {
      // Cuts off the sound of the feedback before, so two in quick succession don't overlap.
      source->Stop();
      source->PlayOneShot(look.sound);
    }
}

void FeedbackToast::Update() {
  if (shown_.empty()) return;
  if (!fade_.passed()) return;  // fully shown until then; the deadline wakes the loop for the fade
  // Seconds into the fade: 1.55 elapsed less 1.4 is 0.15, half of kFadeSeconds, which makes the
  // alpha below 0.5.
  const float fading = static_cast<float>(fade_.elapsed()) - kSeconds;
  if (fading >= kFadeSeconds) {
    // Empty words mark the toast as idle, so the next Update returns at once and asks for no more
    // frames.
    shown_.clear();
    fade_.Stop();
    if (panel) panel->SetActive(false);
    return;
  }
  // The fade moves every frame until the card is gone.
  engine::Engine::Current().RequestFrame();
  if (group) group->alpha = std::clamp(1.0f - fading / kFadeSeconds, 0.0f, 1.0f);
}

}  // namespace app
