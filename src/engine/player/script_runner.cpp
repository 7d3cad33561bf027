// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Index: [SECTION] app commands, [SECTION] reading, [SECTION] running
#include "engine/player/script_runner.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/player/player.h"
#include "platform/backend/backend.h"

namespace engine {

// [SECTION] app commands -------------------------------------------------------------------

namespace {

// Reads a text script of one command per line and plays it against a Player as injected input,
// frames and saved files. Parse checks the whole text before anything runs: each line loses its
// comment, is split into words and is matched against a table of built-in commands, then against
// the handlers a program registered. Run executes the commands in order and stops at the first
// failure or once a quit is asked for. Handlers and the page locator are shared by the whole
// process and must be set before Parse, which refuses commands that lack them.
std::map<std::string, ScriptRunner::Handler, std::less<>>& Handlers() {
  static std::map<std::string, ScriptRunner::Handler, std::less<>> handlers;
  return handlers;
}

}  // namespace

// A later registration under the same name replaces the earlier handler. Built-in names are looked
// up first, so a handler called `tap` would not be reached; `save-page` is the built-in entry that
// does go on to a handler.
void ScriptRunner::RegisterCommand(std::string name, Handler handler) {
  Handlers()[std::move(name)] = std::move(handler);
}

// An unknown name is ignored. Execute looks handlers up again, so a command parsed before its
// handler was removed fails when it runs.
void ScriptRunner::UnregisterCommand(std::string_view name) {
  if (auto it = Handlers().find(name); it != Handlers().end()) Handlers().erase(it);
}

bool ScriptRunner::IsCommandRegistered(std::string_view name) { return Handlers().find(name) != Handlers().end(); }

namespace {
// While no locator is set, ParseLine refuses the page commands and LocatePage reports the page as
// missing.
ScriptRunner::PageLocator& Locator() {
  static ScriptRunner::PageLocator locator;
  return locator;
}
}  // namespace

void ScriptRunner::SetPageLocator(PageLocator locator) { Locator() = std::move(locator); }

// Page rows count from the top and screen rows from the bottom, so y is flipped; the 0.5 aims at
// the pixel's middle. With a view at (100, 50), 400 by 200 in size and showing 800 by 400 pixels,
// pixel (0, 0) lands at (100.25, 249.75). The pixel counts must not be zero, which LocatePage
// checks before it returns true.
glm::vec2 ScriptRunner::PagePixelToScreen(const PageView& view, float x, float y) {
  return {view.x + (x + 0.5f) / static_cast<float>(view.pixelsWide) * view.width,
          view.y + view.height - (y + 0.5f) / static_cast<float>(view.pixelsHigh) * view.height};
}

// [SECTION] reading ------------------------------------------------------------------------

namespace {

using Kind = ScriptCommand::Kind;

// Script numbers are held as floats, which represent whole numbers exactly up to 2^24, so whole
// values within these limits convert to int without loss.
constexpr int kMaxFrames = 1000000;
constexpr int kMaxWaitSeconds = 3600;
constexpr int kMaxSteps = 10000;

// The carriage return counts as space, so scripts with Windows line endings read the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A '#' at the start of a word begins a comment; one inside a word (a file name) does not.
std::string_view StripComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  return line;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// The whole word must be a finite number: from_chars stops at the first character it cannot use,
// so the end check refuses `12px`, and isfinite refuses `inf` and `nan`, which from_chars accepts.
bool ParseNumber(std::string_view word, float& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

struct Grammar {
  Kind kind;
  int numbers;     // -1: a text argument instead
  bool needsText;  // for text commands: the argument may not be empty
};

// `save-page` is listed although a registered handler carries it out, so a missing path is already
// reported while parsing.
const std::map<std::string, Grammar, std::less<>>& Commands() {
  static const std::map<std::string, Grammar, std::less<>> commands = {
      {"frames", {Kind::Frames, 1, false}},
      {"wait", {Kind::Wait, 1, false}},
      {"tap", {Kind::Tap, 2, false}},
      {"down", {Kind::Down, 2, false}},
      {"move", {Kind::Move, 2, false}},
      {"up", {Kind::Up, 0, false}},
      {"drag", {Kind::Drag, 5, false}},
      {"pinch", {Kind::Pinch, 5, false}},
      {"key", {Kind::Key, -1, true}},
      {"click", {Kind::Click, -1, true}},
      {"screenshot", {Kind::Screenshot, -1, true}},
      {"save-page", {Kind::Custom, -1, true}},
      {"tap-page", {Kind::TapPage, 2, false}},
      {"drag-page", {Kind::DragPage, 5, false}},
      {"page-rect", {Kind::PageRect, 0, false}},
      {"locate", {Kind::Locate, -1, true}},
      {"quit", {Kind::Quit, 0, false}},
  };
  return commands;
}

const char* TextWhat(Kind kind) {
  switch (kind) {
    case Kind::Key:
      return "a key name";
    case Kind::Click:
    case Kind::Locate:
      return "an object name";
    default:
      return "a file path";
  }
}

bool IsWhole(float v) { return std::floor(v) == v; }

// Checks one line (comment stripped, not empty); the message says what is wrong.
bool ParseLine(std::string_view line, ScriptCommand& c, std::string& why) {
  const std::vector<std::string_view> words = Words(line);
  const std::string_view word = words.front();
  c.name = std::string(word);
  // The words are views into the line, so their addresses give the offset. Cutting the rest from
  // the line, not joining it from words, keeps inner spaces: `click My  Button` still has both in
  // its name.
  const std::string_view rest = Trim(line.substr(static_cast<std::size_t>(word.data() + word.size() - line.data())));

  auto grammar = Commands().find(word);
  if (grammar == Commands().end()) {
    if (!ScriptRunner::IsCommandRegistered(word)) {
      why = "unknown command '" + c.name + "'";
      return false;
    }
    c.kind = Kind::Custom;
    c.text = std::string(rest);
    return true;
  }
  const Grammar& g = grammar->second;
  c.kind = g.kind;
  if ((g.kind == Kind::TapPage || g.kind == Kind::DragPage || g.kind == Kind::PageRect) && !Locator()) {
    why = "'" + c.name + "' is not available: this program has no page to find";
    return false;
  }
  if (g.numbers < 0) {
    if (g.needsText && rest.empty()) {
      why = std::string("expected ") + TextWhat(g.kind) + " after '" + c.name + "'";
      return false;
    }
    c.text = std::string(rest);
    if (g.kind == Kind::Key && c.text != "back") {
      why = "unknown key '" + c.text + "' (known: back)";
      return false;
    }
    if (g.kind == Kind::Custom && !ScriptRunner::IsCommandRegistered(c.name)) {
      why = "'" + c.name + "' is not available: this program registered no handler for it";
      return false;
    }
    return true;
  }
  const int given = static_cast<int>(words.size()) - 1;
  if (g.numbers == 0) {
    if (given != 0) {
      why = "'" + c.name + "' takes nothing after it";
      return false;
    }
    return true;
  }
  const std::string expected =
      "expected " + std::to_string(g.numbers) + (g.numbers == 1 ? " number" : " numbers") + " after '" + c.name + "'";
  if (given != g.numbers) {
    why = expected + ", found " + std::to_string(given);
    return false;
  }
  for (int i = 1; i <= given; ++i) {
    float v = 0;
    if (!ParseNumber(words[static_cast<std::size_t>(i)], v)) {
      why = expected + ": '" + std::string(words[static_cast<std::size_t>(i)]) + "' is not a number";
      return false;
    }
    c.numbers.push_back(v);
  }
  switch (c.kind) {
    case Kind::Frames:
      if (!IsWhole(c.numbers[0]) || c.numbers[0] < 0 || c.numbers[0] > kMaxFrames) {
        why = "'frames' needs a whole number from 0 to " + std::to_string(kMaxFrames);
        return false;
      }
      break;
    case Kind::Wait:
      if (!(c.numbers[0] >= 0) || c.numbers[0] > kMaxWaitSeconds) {
        why = "'wait' needs a number of seconds from 0 to " + std::to_string(kMaxWaitSeconds);
        return false;
      }
      break;
    case Kind::Drag:
    case Kind::DragPage:
    case Kind::Pinch:
      if (!IsWhole(c.numbers[4]) || c.numbers[4] < 1 || c.numbers[4] > kMaxSteps) {
        why = "the steps of '" + c.name + "' must be a whole number from 1 to " + std::to_string(kMaxSteps);
        return false;
      }
      if (c.kind == Kind::Pinch && (c.numbers[2] < 0 || c.numbers[3] < 0)) {
        why = "the finger distances of 'pinch' cannot be negative";
        return false;
      }
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

// Commands gather in a local list that replaces the old one only when every line is valid. The
// first bad line drops the old script too, so a Run after a failed Parse plays nothing.
bool ScriptRunner::Parse(std::string_view text, std::string_view fileName, std::string& error) {
  std::vector<ScriptCommand> parsed;
  int lineNo = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    // With no newline left, end becomes the text's size and start moves one past it, which ends
    // the loop. A text that ends in a newline gives one last empty line, skipped below.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(StripComment(text.substr(start, end - start)));
    // Counted before the skip, so blank and comment lines still count in the reported line
    // numbers.
    ++lineNo;
    start = end + 1;
    if (line.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    std::string why;
    if (!ParseLine(line, c, why)) {
      error = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + why;
      commands_.clear();
      return false;
    }
    parsed.push_back(std::move(c));
  }
  fileName_ = std::string(fileName);
  commands_ = std::move(parsed);
  quit_ = false;
  return true;
}

bool ScriptRunner::Load(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << f.rdbuf();
  return Parse(text.str(), path, error);
}

// [SECTION] running ------------------------------------------------------------------------

std::string ScriptRunner::Resolve(const std::string& path) const {
  std::filesystem::path p(path);
  if (p.is_relative() && !baseFolder_.empty()) p = std::filesystem::path(baseFolder_) / p;
  return std::filesystem::absolute(p).lexically_normal().string();
}

// Asks the locator again after each frame until it reports a page with a size above zero. Missing
// ends the wait at once, with the locator's own message if it gave one. Patience is counted in
// frames, not in time: at most 600 frames run between 601 questions.
bool ScriptRunner::LocatePage(PageView& view, std::string& error) {
  // A page that is still being read back shows within a few seconds; the commands wait.
  constexpr int kPatience = 600;
  for (int waited = 0;; ++waited) {
    const PageState state = Locator() ? Locator()(view, error) : PageState::Missing;
    if (state == PageState::Shown && view.pixelsWide > 0 && view.pixelsHigh > 0) return true;
    if (state == PageState::Missing) {
      if (error.empty()) error = "no page is open";
      return false;
    }
    if (waited == kPatience || player_->quitRequested()) {
      error = "the page did not show within " + std::to_string(kPatience) + " frames";
      return false;
    }
    Frames(1);
  }
}

// Events injected before this call are taken up by the frames it runs. The quit check before each
// frame lets a long `frames` end early.
void ScriptRunner::Frames(int n) {
  for (int i = 0; i < n && !player_->quitRequested(); ++i) player_->PacedStep();
}

// Keeps a pointer to the player, which must stay alive for the whole run. The result is true both
// for a script that reached its end and for one cut short by a quit.
bool ScriptRunner::Run(Player& player, std::string& error) {
  player_ = &player;
  quit_ = false;
  for (const ScriptCommand& c : commands_) {
    std::string why;
    if (!Execute(c, why)) {
      error = fileName_ + ":" + std::to_string(c.line) + ": " + c.name + ": " + why;
      return false;
    }
    if (quit_ || player_->quitRequested()) {
      quit_ = true;
      break;
    }
  }
  return true;
}

bool ScriptRunner::Execute(const ScriptCommand& c, std::string& error) {
  using platform::InputEvent;
  using platform::InputEventType;
  platform::Backend& backend = player_->backend();
  // Remembers the position so that `up`, which takes no coordinates, releases where the last
  // pointer event was.
  auto pointer = [&](InputEventType type, float x, float y) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    backend.InjectEvent(e);
    pointerX_ = x;
    pointerY_ = y;
  };
  auto finger = [&](InputEventType type, std::int64_t id, float x, float y) {
    InputEvent e;
    e.type = type;
    e.fingerId = id;
    e.x = x;
    e.y = y;
    backend.InjectEvent(e);
  };
  auto tapAt = [&](float x, float y) {
    pointer(InputEventType::MouseDown, x, y);
    Frames(1);
    pointer(InputEventType::MouseUp, x, y);
    Frames(1);
  };
  // Presses at a, moves to b in even steps (a frame each) and releases.
  auto dragAlong = [&](glm::vec2 a, glm::vec2 b, int steps) {
    pointer(InputEventType::MouseDown, a.x, a.y);
    Frames(1);
    // From (0, 0) to (100, 0) in 4 steps the moves go to x = 25, 50, 75 and 100; with the press
    // and the release the drag takes 6 frames.
    for (int i = 1; i <= steps; ++i) {
      const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
      pointer(InputEventType::MouseMove, p.x, p.y);
      Frames(1);
    }
    pointer(InputEventType::MouseUp, b.x, b.y);
    Frames(1);
  };
  // ParseLine has fixed how many numbers each kind carries, so the cases below index them without
  // a check.
  const std::vector<float>& n = c.numbers;

  switch (c.kind) {
    case ScriptCommand::Kind::Frames:
      Frames(static_cast<int>(n[0]));
      return true;
    case ScriptCommand::Kind::Wait:
      // Unlike Frames, Idle runs a frame only when something asks for one, so a wait over a still
      // screen may run none.
      player_->Idle(n[0]);
      return true;
    case ScriptCommand::Kind::Tap:
      tapAt(n[0], n[1]);
      return true;
    case ScriptCommand::Kind::Down:
      pointer(InputEventType::MouseDown, n[0], n[1]);
      Frames(1);
      return true;
    case ScriptCommand::Kind::Move:
      pointer(InputEventType::MouseMove, n[0], n[1]);
      Frames(1);
      return true;
    case ScriptCommand::Kind::Up:
      pointer(InputEventType::MouseUp, pointerX_, pointerY_);
      Frames(1);
      return true;
    case ScriptCommand::Kind::Drag:
      dragAlong({n[0], n[1]}, {n[2], n[3]}, static_cast<int>(n[4]));
      return true;
    case ScriptCommand::Kind::Pinch: {
      // Two fingers on a horizontal line through the centre, moving apart or together.
      const float cx = n[0], cy = n[1];
      const int steps = static_cast<int>(n[4]);
      finger(InputEventType::FingerDown, 0, cx - n[2] / 2, cy);
      finger(InputEventType::FingerDown, 1, cx + n[2] / 2, cy);
      Frames(1);
      // Declared outside the loop so that the fingers lift where the last move left them.
      float d = n[2];
      for (int i = 1; i <= steps; ++i) {
        // For distances 100 to 200 in 4 steps, d is 125, 150, 175 and 200, and each finger sits
        // half of d from the centre.
        d = n[2] + (n[3] - n[2]) * static_cast<float>(i) / static_cast<float>(steps);
        finger(InputEventType::FingerMove, 0, cx - d / 2, cy);
        finger(InputEventType::FingerMove, 1, cx + d / 2, cy);
        Frames(1);
      }
      finger(InputEventType::FingerUp, 0, cx - d / 2, cy);
      finger(InputEventType::FingerUp, 1, cx + d / 2, cy);
      Frames(1);
      return true;
    }
    case ScriptCommand::Kind::Key: {
      InputEvent e;
      e.type = InputEventType::KeyDown;
      e.key = Player::kBackKey;
      backend.InjectEvent(e);
      Frames(1);
      e.type = InputEventType::KeyUp;
      backend.InjectEvent(e);
      Frames(1);
      return true;
    }
    case ScriptCommand::Kind::Click: {
      float x = 0, y = 0;
      if (!player_->ScreenCentreOf(c.text, x, y, error)) return false;
      tapAt(x, y);
      return true;
    }
    case ScriptCommand::Kind::Screenshot: {
      // A script may begin with a screenshot, before there is any picture to save, so a frame is
      // run first.
      if (!player_->hasDrawn()) Frames(1);
      const std::string path = Resolve(c.text);
      if (!player_->SaveScreenshot(path, error)) return false;
      written_.push_back(path);
      return true;
    }
    case ScriptCommand::Kind::TapPage:
    case ScriptCommand::Kind::DragPage: {
      PageView view;
      if (!LocatePage(view, error)) return false;
      const bool drag = c.kind == ScriptCommand::Kind::DragPage;
      const glm::vec2 a = PagePixelToScreen(view, n[0], n[1]);
      const glm::vec2 b = drag ? PagePixelToScreen(view, n[2], n[3]) : a;
      // Both ends are checked before any event goes out, so a refused drag leaves no button held
      // down. The moves lie on the straight line between the ends, so they stay on the screen too.
      for (glm::vec2 p : {a, b}) {
        if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(backend.width()) ||
            p.y >= static_cast<float>(backend.height())) {
          error = "that page pixel is off the screen (at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
          return false;
        }
      }
      if (drag)
        dragAlong(a, b, static_cast<int>(n[4]));
      else
        tapAt(a.x, a.y);
      return true;
    }
    case ScriptCommand::Kind::PageRect: {
      PageView view;
      if (!LocatePage(view, error)) return false;
      char line[160];
      std::snprintf(line, sizeof line, "page-rect %g %g %g %g", view.x, view.y, view.width, view.height);
      printed_.push_back(line);
      std::printf("%s\n", line);
      // Flushed at once, so a program reading the output through a pipe gets the line while the
      // script still runs.
      std::fflush(stdout);
      return true;
    }
    case ScriptCommand::Kind::Locate: {
      // Where a UI object is, for a driver that sends real input to a window of the same size.
      float x = 0, y = 0;
      if (!player_->ScreenCentreOf(c.text, x, y, error)) return false;
      char line[200];
      std::snprintf(line, sizeof line, "locate %s %g %g", c.text.c_str(), std::round(x), std::round(y));
      printed_.push_back(line);
      std::printf("%s\n", line);
      std::fflush(stdout);
      return true;
    }
    case ScriptCommand::Kind::Quit:
      quit_ = true;
      player_->RequestQuit();
      return true;
    case ScriptCommand::Kind::Custom: {
      auto it = Handlers().find(c.name);
      if (it == Handlers().end()) {
        error = "this program registered no handler for it";
        return false;
      }
      // The argument of `save-page` is a path, so it is resolved against the base folder before
      // the handler sees it, and it is listed as written only once the handler succeeds. Other
      // handlers get their text as it stands in the script.
      const bool writesFile = c.name == "save-page";
      const std::string argument = writesFile ? Resolve(c.text) : c.text;
      if (!it->second(argument, error)) return false;
      if (writesFile) written_.push_back(argument);
      return true;
    }
  }
  return true;
}

}  // namespace engine
