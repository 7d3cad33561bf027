// NoticeBanner: shows what the app must tell the user about their saved work (a damaged
// store moved aside, a full disk, a store it cannot write) as a band across the top of the
// screen, over every scene. It takes the notices the platform log queues, shows them one at
// a time for kSeconds each, and a tap on the band dismisses the one shown. Create() makes the
// band once and marks it to survive scene loads.
#pragma once

#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/deadline.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace app {

class NoticeBanner : public engine::Component {
 public:
  static constexpr float kSeconds = 8.0f;
  static constexpr int kSortingOrder = 1000;  // over every scene's canvases
  static constexpr int kPadding = 24;         // UI units around the message
  static constexpr float kMinHeight = 110;

  // The banner of this run, made on first call.
  static NoticeBanner* Create();

  void Update() override;
  void Dismiss();
  // The notice on screen; empty when none is.
  const std::string& shown() const { return shown_; }

  static inline engine::Ref<NoticeBanner> instance;

 private:
  void ShowNext();
  void FitToText();

  engine::Ref<engine::GameObject> band_;
  engine::Ref<engine::Text> label_;
  std::deque<std::string> waiting_;
  std::string shown_;
  engine::Deadline shownFor_;  // the notice shown goes when it passes
  int fittedWidth_ = -1;  // the wrap width the band was last sized for
};

}  // namespace app
