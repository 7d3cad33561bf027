// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tween.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <exception>
#include <string>

#include "platform/log.h"

namespace platform {

float Evaluate(Ease ease, float t) {
  // The ends are exact whatever the curve's rounding, so a finished tween lands on its target.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return E::linear.run(t, 0.0f, 1.0f);
    case Ease::Default:
    case Ease::OutQuad:
      return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad:
      return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::OutBounce:
      return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::InBack:
      return E::backIn.run(t, 0.0f, 1.0f);
    // tweeny's in-out bounce is only right from 0, so it is always run on the 0..1 fraction.
    case Ease::InOutBounce:
      return E::bounceInOut.run(t, 0.0f, 1.0f);
  }
  return t;
}

TweenId TweenRunner::Start(TweenDesc desc) {
  // Keeps the component loops inside the three-element arrays: 0 becomes 1, 5 becomes 3.
  desc.components = std::clamp(desc.components, 1, 3);
  // The counter is raised first, so ids begin at 1 and 0 stays free for "no tween".
  Entry e{++last_, std::move(desc)};
  (advancing_ ? incoming_ : tweens_).push_back(std::move(e));
  return last_;
}

void TweenRunner::Advance(float dt) {
  // A setter or completion that calls Advance again gets no nested pass.
  if (advancing_) return;
  // Written as a negated test so that NaN, like a negative step, becomes 0.
  if (!(dt >= 0.0f)) dt = 0.0f;
  advancing_ = true;
  // Callbacks may start or cancel tweens: starts wait in incoming_ and cancels only mark, so
  // the vector under the loop keeps its size.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Entry& e = tweens_[i];
    if (!Alive(e)) {
      e.dead = true;
      continue;
    }
    e.elapsed += dt;
    // Testing seconds first also keeps the division below from ever seeing a zero duration.
    const bool done = e.desc.seconds <= 0.0f || e.elapsed >= e.desc.seconds;
    TweenValue v = e.desc.from;
    if (done) {
      for (int c = 0; c < e.desc.components; ++c) v[c] = e.desc.to[c];
    } else {
      const float f = Evaluate(e.desc.ease, e.elapsed / e.desc.seconds);
      // From 10 to 20 with OutQuad, halfway through: f is 0.75 and the value 17.5.
      for (int c = 0; c < e.desc.components; ++c) v[c] = e.desc.from[c] + (e.desc.to[c] - e.desc.from[c]) * f;
    }
    try {
      if (e.desc.set) e.desc.set(v);
      if (done) {
        // Marked before the completion runs, so inside it count() and IsRunning() already leave
        // this tween out.
        e.dead = true;
        // A setter that destroyed the owner also ends the tween's right to complete.
        if (e.desc.onComplete && (!e.desc.owner || *e.desc.owner)) {
          auto complete = std::move(e.desc.onComplete);
          complete();
        }
      }
    } catch (const std::exception& ex) {
      tweens_[i].dead = true;
      log::Error(std::string("Tween: ") + ex.what());
    }
  }
  std::erase_if(tweens_, [](const Entry& e) { return e.dead; });
  for (auto& e : incoming_)
    if (!e.dead) tweens_.push_back(std::move(e));
  incoming_.clear();
  advancing_ = false;
}

bool TweenRunner::Cancel(TweenId id) {
  for (auto* list : {&tweens_, &incoming_})
    for (auto& e : *list)
      if (e.id == id && !e.dead) {
        e.dead = true;
        // The erase invalidates e and the loop's iterators, so the return must follow at once.
        if (!advancing_) std::erase_if(*list, [](const Entry& x) { return x.dead; });
        return true;
      }
  return false;
}

int TweenRunner::CancelOwner(const std::shared_ptr<const bool>& owner) {
  // Null marks tweens without an owner; without this test it would match and stop all of those.
  if (!owner) return 0;
  int n = 0;
  for (auto* list : {&tweens_, &incoming_}) {
    for (auto& e : *list)
      if (!e.dead && e.desc.owner == owner) {
        e.dead = true;
        ++n;
      }
    if (!advancing_) std::erase_if(*list, [](const Entry& x) { return x.dead; });
  }
  return n;
}

bool TweenRunner::IsRunning(TweenId id) const {
  for (auto* list : {&tweens_, &incoming_})
    for (auto& e : *list)
      if (e.id == id) return Alive(e);
  return false;
}

bool TweenRunner::HasOwner(const std::shared_ptr<const bool>& owner) const {
  for (auto* list : {&tweens_, &incoming_})
    for (auto& e : *list)
      if (owner && e.desc.owner == owner && Alive(e)) return true;
  return false;
}

int TweenRunner::count() const {
  int n = 0;
  for (auto* list : {&tweens_, &incoming_})
    for (auto& e : *list) n += Alive(e) ? 1 : 0;
  return n;
}

void TweenRunner::Clear() {
  for (auto* list : {&tweens_, &incoming_}) {
    for (auto& e : *list) e.dead = true;
    // During an Advance the marks are enough, and a tween started after this call in the same pass
    // still survives.
    if (!advancing_) list->clear();
  }
}

}  // namespace platform
