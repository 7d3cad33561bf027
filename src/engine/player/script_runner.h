// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ScriptRunner: plays a session script on a Player, one command a line: `frames N`,
// `wait SECONDS` (time passes as when nobody touches the screen: see Player::Idle),
// `tap X Y`, `down X Y`, `move X Y`, `up`, `drag X1 Y1 X2 Y2 STEPS`, `pinch CX CY D0 D1 STEPS`,
// `key back`, `click NAME`, `screenshot PATH`, `save-page PATH`, `tap-page X Y`,
// `drag-page X1 Y1 X2 Y2 STEPS`, `page-rect`, `locate NAME`, `quit`; `#` starts a comment.
// Coordinates are screen points (pixels, origin bottom-left), except for the page commands,
// which take pixels of the open page (column from the left, row from the top, as its PNG
// stores them) and find them on screen through whatever zoom, pan and layout it has. The
// whole script is read first: a bad line stops it before anything runs, with
// "file:line: what is wrong". Commands the app provides (save-page, the page's place) are
// registered; relative paths are taken from the working directory unless a base folder is set.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Player;

struct ScriptCommand {
  enum class Kind { Frames, Wait, Tap, Down, Move, Up, Drag, Pinch, Key, Click, Screenshot, Quit, Custom, TapPage,
                    DragPage, PageRect, Locate };
  Kind kind = Kind::Frames;
  std::string name;  // as written
  int line = 0;
  std::vector<float> numbers;  // in the order written
  std::string text;            // the name, path or key after the command word
};

class ScriptRunner {
 public:
  // An app command: gets the rest of the line (for save-page, the path already taken from the
  // base folder) and says whether it worked, with the reason when not.
  using Handler = std::function<bool(const std::string& argument, std::string& error)>;
  static void RegisterCommand(std::string name, Handler handler);
  static void UnregisterCommand(std::string_view name);
  static bool IsCommandRegistered(std::string_view name);

  // Where the app's open page is: its screen rectangle (points, origin bottom-left) and its
  // size in pixels. NotYet while the page is still on its way (the page commands wait for it,
  // a few seconds at most).
  enum class PageState { Shown, NotYet, Missing };
  struct PageView {
    float x = 0, y = 0, width = 0, height = 0;
    int pixelsWide = 0, pixelsHigh = 0;
  };
  using PageLocator = std::function<PageState(PageView& view, std::string& error)>;
  static void SetPageLocator(PageLocator locator);
  // The screen point of the centre of page pixel (x, y), row y counted from the top.
  static glm::vec2 PagePixelToScreen(const PageView& view, float x, float y);

  // Reads the whole script; false and a "file:line: ..." message at the first bad line, in
  // which case nothing is kept.
  bool Parse(std::string_view text, std::string_view fileName, std::string& error);
  bool Load(const std::string& path, std::string& error);
  const std::vector<ScriptCommand>& commands() const { return commands_; }

  // Folder that relative output paths are taken from; empty: the working directory.
  void SetBaseFolder(std::string folder) { baseFolder_ = std::move(folder); }

  // Runs the commands in order on the player; false and a "file:line: ..." message at the
  // first that fails. Stops early at `quit` (quitRequested() is then true).
  bool Run(Player& player, std::string& error);
  bool quitRequested() const { return quit_; }
  // The files that screenshot and save-page wrote, as absolute paths.
  const std::vector<std::string>& writtenFiles() const { return written_; }
  // The lines page-rect and locate printed.
  const std::vector<std::string>& printedLines() const { return printed_; }

 private:
  bool Execute(const ScriptCommand& c, std::string& error);
  void Frames(int n);
  std::string Resolve(const std::string& path) const;
  bool LocatePage(PageView& view, std::string& error);

  Player* player_ = nullptr;
  std::string fileName_;
  std::vector<ScriptCommand> commands_;
  std::string baseFolder_;
  std::vector<std::string> written_;
  std::vector<std::string> printed_;
  float pointerX_ = 0, pointerY_ = 0;  // where the scripted pointer last was
  bool quit_ = false;
};

}  // namespace engine
