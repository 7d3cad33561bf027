// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace platform::log {
namespace {

// Sends each log line to the live captures and then to an spdlog logger on stderr, all held in one
// Registry built at first use. Write is the common path; Notice ends in it after queuing its text
// for TakeNotices and calling the listener. One mutex guards the capture list, the notice lists
// and the listener, while the console switch is atomic and read outside it.
spdlog::level::level_enum ToSpd(Level l) {
  switch (l) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

struct Registry {
  std::mutex mutex;
  std::vector<std::vector<Line>*> captures;
  std::shared_ptr<spdlog::logger> console;
  std::atomic<bool> consoleOn{true};
  std::vector<std::string> notices;      // waiting to be shown
  std::vector<std::string> noticesSaid;  // every notice of this run
  std::function<void()> noticeListener;

  Registry() {
    console = std::make_shared<spdlog::logger>("colouring-book", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    console->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
    console->set_level(spdlog::level::info);
  }
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// Captures get the line before the console switch and level are checked, so a Debug line is
// recorded even when the console drops it.
void Write(Level level, std::string_view message) {
  Registry& r = registry();
  {
    std::lock_guard lock(r.mutex);
    for (auto* c : r.captures) c->push_back({level, std::string(message)});
  }
  if (r.consoleOn) r.console->log(ToSpd(level), "{}", message);
}

// The lock is released before Write, which takes the same non-recursive mutex. The listener runs
// with it held, so it must not log, take notices or replace itself.
void Notice(Level level, std::string_view message) {
  Registry& r = registry();
  {
    std::lock_guard lock(r.mutex);
    // Text alone decides what is a repeat: the same words at another level are dropped too, log
    // line included, even after TakeNotices emptied the queue.
    if (std::find(r.noticesSaid.begin(), r.noticesSaid.end(), message) != r.noticesSaid.end()) return;
    r.noticesSaid.emplace_back(message);
    r.notices.emplace_back(message);
    // Under the lock, so that a listener being removed is never called afterwards.
    if (r.noticeListener) r.noticeListener();
  }
  Write(level, message);
}

std::vector<std::string> TakeNotices() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return std::exchange(r.notices, {});
}

void SetNoticeListener(std::function<void()> listener) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.noticeListener = std::move(listener);
}

void SetConsoleLevel(Level level) { registry().console->set_level(ToSpd(level)); }

void SetConsoleEnabled(bool enabled) { registry().consoleOn = enabled; }

struct Capture::Impl {
  std::vector<Line> lines;
};

Capture::Capture() : impl_(std::make_unique<Impl>()) {
  std::lock_guard lock(registry().mutex);
  // The address stays valid because Impl is on the heap; the destructor finds the entry by it.
  registry().captures.push_back(&impl_->lines);
}

Capture::~Capture() {
  std::lock_guard lock(registry().mutex);
  auto& c = registry().captures;
  c.erase(std::remove(c.begin(), c.end(), &impl_->lines), c.end());
}

const std::vector<Line>& Capture::lines() const { return impl_->lines; }

bool Capture::Contains(std::string_view text) const { return Count(text) > 0; }

bool Capture::Contains(Level level, std::string_view text) const {
  return std::any_of(impl_->lines.begin(), impl_->lines.end(),
                     [&](const Line& l) { return l.level == level && l.text == text; });
}

// Compares whole texts, not parts: after the line "disk full", Count("disk") is 0.
int Capture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(impl_->lines.begin(), impl_->lines.end(),
                                        [&](const Line& l) { return l.text == text; }));
}

void Capture::Clear() { impl_->lines.clear(); }

}  // namespace platform::log
