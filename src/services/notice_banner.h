// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// NoticeBanner: shows what the app must tell the user about their saved work (a damaged
// store moved aside, a full disk, a store it cannot write) as a band over every scene. It
// takes the notices the platform log queues and shows them one at a time for kSeconds each;
// its close key dismisses the one shown. The band never takes a tap meant for what is under it
// (taps pass through it), and it keeps clear of what a screen asks it to (the home key, the
// page): it stands across the top where that is free, else in the largest free part of the
// screen beside them. Create() makes the band once and marks it to survive scene loads.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/deadline.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace app {

class NoticeBanner : public engine::Component {
 public:
  static constexpr float kSeconds = 8.0f;
  static constexpr int kSortingOrder = 1000;  // over every scene's canvases
  static constexpr int kPadding = 24;         // UI units around the message
  static constexpr float kMinHeight = 110;
  static constexpr float kCloseSize = 56;     // the close key's side
  static constexpr int kFontSize = 24;        // the message's letter, smaller where room is short

  // The banner of this run, made on first call.
  static NoticeBanner* Create();

  // Asks the band to stay off this rect while it is on screen (until the rect is destroyed).
  static void KeepClear(engine::RectTransform* rect);

  void Update() override;
  void Dismiss();
  // The notice on screen; empty when none is.
  const std::string& shown() const { return shown_; }

  static inline engine::Ref<NoticeBanner> instance;

 private:
  void ShowNext();
  void Place();

  engine::Ref<engine::GameObject> band_;
  engine::Ref<engine::RectTransform> root_;
  engine::Ref<engine::Text> label_;
  std::deque<std::string> waiting_;
  std::string shown_;
  engine::Deadline shownFor_;  // the notice shown goes when it passes
  float placedFor_[34] = {-1};  // the screen and the rects kept clear of, as last placed for
  static inline std::vector<engine::Ref<engine::RectTransform>> keepClear_;
};

}  // namespace app
