// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The app's log: levels over spdlog, one default sink on the console, and a capture sink
// that tests install to read back the exact lines. Every layer logs through here; the
// engine's Debug is a thin face over it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view message);
inline void Debug(std::string_view m) { Write(Level::Debug, m); }
inline void Info(std::string_view m) { Write(Level::Info, m); }
inline void Warning(std::string_view m) { Write(Level::Warning, m); }
inline void Error(std::string_view m) { Write(Level::Error, m); }

// A message the user must also see on screen (a damaged store moved aside, a full disk):
// written to the log at the given level and queued for the screen. The same text is said
// once a run, however often it comes.
void Notice(Level level, std::string_view message);
// The notices not shown yet, oldest first; taking them empties the queue.
std::vector<std::string> TakeNotices();
// Called whenever a new notice is queued, on the thread that queued it, so that a frame loop
// asleep for want of input wakes to show it. One listener; an empty one removes it.
void SetNoticeListener(std::function<void()> listener);

// Lowest level written to the console (default Info; --verbose may lower it).
void SetConsoleLevel(Level level);
// Turns the console off entirely (fuzzing and other bulk runs); captures still record.
void SetConsoleEnabled(bool enabled);

struct Line {
  Level level;
  std::string text;
};

// While alive, records every line at every level, in order. Captures nest; each sees all.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& lines() const;
  bool Contains(std::string_view text) const;
  bool Contains(Level level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::log
