// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Session scripts: a bad line stops the script before anything runs, with its line number
// and what is wrong; commands become the input they describe, a frame at a time; buttons are
// clicked by name; screenshots and app commands write where the script says.
#include "engine/player/script_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/recording_backend.h"
#include "backend/screenshot.h"
#include "engine/core/deadline.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/player/player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/backend/backend.h"
#include "support/temp_dir.h"

namespace {

using engine::Player;
using engine::ScriptRunner;

using cbtest::Offscreen;

// The whole message is compared, so changing any error wording in the parser means changing it
// here too. The name in front of the line number is the second argument of Parse.
TEST(ScriptRunner, RefusesABadLineWithItsNumberAndKeepsNothing) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"tapp 1 2", "s.txt:1: unknown command 'tapp'"},
      {"frames 5\n\n# a comment\ntap 1", "s.txt:4: expected 2 numbers after 'tap', found 1"},
      {"tap 1 2 3", "s.txt:1: expected 2 numbers after 'tap', found 3"},
      {"down 1 x", "s.txt:1: expected 2 numbers after 'down': 'x' is not a number"},
      {"move nan 3", "s.txt:1: expected 2 numbers after 'move': 'nan' is not a number"},
      {"frames 2.5", "s.txt:1: 'frames' needs a whole number from 0 to 1000000"},
      {"frames -1", "s.txt:1: 'frames' needs a whole number from 0 to 1000000"},
      {"wait -1", "s.txt:1: 'wait' needs a number of seconds from 0 to 3600"},
      {"wait 3601", "s.txt:1: 'wait' needs a number of seconds from 0 to 3600"},
      {"drag 0 0 10 10 0", "s.txt:1: the steps of 'drag' must be a whole number from 1 to 10000"},
      {"pinch 50 50 -1 20 4", "s.txt:1: the finger distances of 'pinch' cannot be negative"},
      {"key home", "s.txt:1: unknown key 'home' (known: back)"},
      {"click", "s.txt:1: expected an object name after 'click'"},
      {"screenshot   # no path", "s.txt:1: expected a file path after 'screenshot'"},
      {"up now", "s.txt:1: 'up' takes nothing after it"},
      {"frames 1\r\nsave-page page.png\r\n",
       "s.txt:2: 'save-page' is not available: this program registered no handler for it"},
  };
  for (const Case& c : cases) {
    ScriptRunner runner;
    std::string error;
    // A good script is parsed first so that the runner holds a command; otherwise the check for an
    // empty list after the refusal would pass without proving anything.
    ASSERT_TRUE(runner.Parse("frames 1", "earlier.txt", error));
    EXPECT_FALSE(runner.Parse(c.script, "s.txt", error)) << c.script;
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(runner.commands().empty());
  }
}

// A hash after a space starts a comment, while one inside a word, as in shots/#1, belongs to the
// word.
TEST(ScriptRunner, ReadsCommentsBlankLinesAndWordsWithHashes) {
  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(
      runner.Parse("# a session\n\n  tap 10 20   # on the button\r\nscreenshot shots/#1 final.png\nclick Play "
                   "Button\nquit\n",
                   "s.txt", error))
      << error;
  const auto& c = runner.commands();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].kind, engine::ScriptCommand::Kind::Tap);
  // Lines are counted from 1, and the comment and the blank line above the tap are included even
  // though they yield no command.
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].numbers, (std::vector<float>{10, 20}));
  // The rest of the line is one argument, so a path or an object name may hold spaces without
  // quotes.
  EXPECT_EQ(c[1].text, "shots/#1 final.png");
  EXPECT_EQ(c[2].text, "Play Button");
  EXPECT_EQ(c[3].kind, engine::ScriptCommand::Kind::Quit);
}

// Counts clicks of a button in the lower middle of a 200 x 100 screen (x 50..100, y 20..60).
struct ButtonScene {
  // The engine must stay declared before the player, whose initializer takes it; members are also
  // destroyed in reverse order, so the player goes first.
  engine::Engine engine;
  Player player{engine, Offscreen()};
  int clicks = 0;

  ButtonScene() {
    engine::RectTransform* root = engine::RectTransform::Create("Canvas");
    root->gameObject().AddComponent<engine::Canvas>();
    engine::RectTransform* rt = engine::RectTransform::Create("Go", root);
    // With anchors and pivot at the bottom-left corner, position and size read directly as screen
    // points: x runs from 50 to 50 + 50 and y from 20 to 20 + 40.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({50, 40});
    rt->SetAnchoredPosition({50, 20});
    rt->gameObject().AddComponent<engine::Image>();
    // The listener holds this scene's address, so the scene must not be copied or moved while the
    // button can still fire.
    rt->gameObject().AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
  }

  // Run is reached only when Parse succeeds, and both report through the same error string. Pass a
  // runner to set it up beforehand or to inspect it afterwards; without one, a fresh runner serves
  // this call alone. The scene keeps its state and its click count between calls.
  bool Play(const std::string& script, std::string& error, ScriptRunner* runner = nullptr) {
    ScriptRunner own;
    ScriptRunner& r = runner ? *runner : own;
    return r.Parse(script, "s.txt", error) && r.Run(player, error);
  }
};

TEST(ScriptRunner, TapsAndClicksReachTheButton) {
  ButtonScene scene;
  std::string error;
  // The point (75, 40) is the centre of the button.
  ASSERT_TRUE(scene.Play("frames 2\ntap 75 40\n", error)) << error;
  EXPECT_EQ(scene.clicks, 1);
  ASSERT_TRUE(scene.Play("tap 10 10\n", error)) << error;  // beside it
  EXPECT_EQ(scene.clicks, 1);
  ASSERT_TRUE(scene.Play("click Go\n", error)) << error;
  EXPECT_EQ(scene.clicks, 2);

  EXPECT_FALSE(scene.Play("frames 1\nclick Missing\n", error));
  EXPECT_EQ(error, "s.txt:2: click: no active object is named 'Missing'");
}

// Records, frame by frame, the pointer and the touches as components read them.
class InputLog : public engine::Component {
 public:
  // Update fills this by position, so the order of the fields must match the order of the values
  // there.
  struct Frame {
    bool down, held, up;
    glm::vec2 mouse;
    int touches;
    float spread;  // distance between the first two touches
  };
  std::vector<Frame> frames;
  void Update() override {
    // Stays 0 with fewer than two touches, since the second touch is read only when it exists.
    float spread = 0;
    if (engine::Input::touchCount() >= 2)
      spread = glm::distance(engine::Input::GetTouch(0).position, engine::Input::GetTouch(1).position);
    frames.push_back({engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0),
                      engine::Input::GetMouseButtonUp(0), glm::vec2(engine::Input::mousePosition()),
                      engine::Input::touchCount(), spread});
  }
};

TEST(ScriptRunner, DragsAndPinchesAdvanceAFrameAStep) {
  engine::Engine engine;
  Player player(engine, Offscreen());
  auto* log = engine::GameObject::Create("Log")->AddComponent<InputLog>();
  player.Step();  // the log starts
  log->frames.clear();

  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.Parse("drag 10 10 50 30 4", "s.txt", error)) << error;
  ASSERT_TRUE(runner.Run(player, error)) << error;
  // Four steps from (10, 10) to (50, 30) move the pointer by (10, 5) each. Frame 0 is the press at
  // the start, frame 2 is two steps on at (30, 20), frame 4 is the end with the button still held,
  // and frame 5 is the release.
  ASSERT_EQ(log->frames.size(), 6u);  // down, four moves, up
  EXPECT_TRUE(log->frames[0].down);
  EXPECT_EQ(log->frames[0].mouse, glm::vec2(10, 10));
  EXPECT_EQ(log->frames[2].mouse, glm::vec2(30, 20));
  EXPECT_TRUE(log->frames[4].held);
  EXPECT_EQ(log->frames[4].mouse, glm::vec2(50, 30));
  EXPECT_TRUE(log->frames[5].up);

  log->frames.clear();
  ASSERT_TRUE(runner.Parse("pinch 100 50 20 60 2", "s.txt", error)) << error;
  ASSERT_TRUE(runner.Run(player, error)) << error;
  // The distance grows by (60 - 20) / 2 = 20 a step, giving 20, 40 and 60. Four frames also show
  // that the second Parse replaced the drag instead of adding to it.
  ASSERT_EQ(log->frames.size(), 4u);  // fingers down, two steps, fingers up
  EXPECT_EQ(log->frames[0].touches, 2);
  EXPECT_FLOAT_EQ(log->frames[0].spread, 20);
  EXPECT_FLOAT_EQ(log->frames[1].spread, 40);
  EXPECT_FLOAT_EQ(log->frames[2].spread, 60);
}

TEST(ScriptRunner, InAWindowFramesTakeTheTimeTheyTakeOnScreen) {
  // Animations run on the clock: a script's "frames 12" in a window must last twelve
  // refreshes, or a key still sliding in would be pressed too soon.
  engine::Engine engine;
  Player player(engine, std::make_unique<cbtest::RecordingBackend>(200, 100, 0.01));
  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.Parse("frames 12", "s.txt", error)) << error;
  // Taken after parsing, so only the run is timed.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(runner.Run(player, error)) << error;
  // Twelve refreshes of 0.01 seconds make 120 ms; the bound leaves about one refresh of slack.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(110));
}

// A timer that counts the frames it sees and notes the frame clock when its moment came.
class Alarm : public engine::Component {
 public:
  void Update() override {
    ++frames;
    if (alarm.Fire()) rangAt = engine::Time::unscaledTime;
  }
  engine::Deadline alarm;
  int frames = 0;
  // Stays -1 until the alarm fires; afterwards it holds the clock of the frame that saw it.
  float rangAt = -1;
};

TEST(ScriptRunner, WaitRunsAFrameOnlyWhenOneIsAskedForAndMovesTheClockOn) {
  engine::Engine engine;
  Player player(engine, Offscreen());
  auto* alarm = engine::GameObject::Create("Alarm")->AddComponent<Alarm>();
  player.Step();
  player.Step();  // started, and nothing moves
  // The steps above have already moved the clock, so every time below is measured from here.
  const float start = engine::Time::unscaledTime;
  // Started, and the frame count reset, only after the warm-up steps, so that the checks cover the
  // wait alone.
  alarm->alarm.Start(2.0);
  alarm->frames = 0;
  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.Parse("wait 10", "s.txt", error)) << error;
  ASSERT_TRUE(runner.Run(player, error)) << error;
  // The clock went on to the alarm in steps the frame clock counts, then nothing ran.
  EXPECT_NEAR(alarm->rangAt - start, 2.0f, 1e-3f);
  // Ten seconds at 60 frames a second would be 600 frames, so a small bound shows that idle time
  // is skipped, not played through.
  EXPECT_LE(alarm->frames, 8);
  // The wait covers 10 seconds, yet the frame clock stands at the alarm's 2: no frame has run
  // since to carry the other 8.
  EXPECT_LE(engine::Time::unscaledTime - start, 2.0f + 1e-3f);
  // The next frame is as long as what was left of the wait.
  ASSERT_TRUE(runner.Parse("frames 1", "s.txt", error)) << error;
  ASSERT_TRUE(runner.Run(player, error)) << error;
  // The 2 seconds already counted, the 8 left over and one ordinary frame of 1/60 add up to this.
  EXPECT_NEAR(engine::Time::unscaledTime - start, 10.0f + 1.0f / 60.0f, 1e-3f);
}

TEST(ScriptRunner, WritesScreenshotsAndRunsAppCommandsAtTheirPlace) {
  cbtest::TempDir dir;
  ButtonScene scene;
  std::vector<std::string> saved;
  // Handlers are registered for the whole program, not for one runner, and this one refers to
  // local variables, so it must be unregistered before the test ends.
  ScriptRunner::RegisterCommand("save-page", [&](const std::string& path, std::string& error) {
    saved.push_back(path);
    if (path.ends_with("full.png")) {
      error = "the disk is full";
      return false;
    }
    return true;
  });
  ScriptRunner runner;
  // Relative paths in the script are joined to this folder, and the handler receives the joined
  // path.
  runner.SetBaseFolder(dir.path().string());
  std::string error;
  EXPECT_TRUE(scene.Play("screenshot shots/one.png\nsave-page page.png\n", error, &runner)) << error;
  const std::string shot = (dir.path() / "shots/one.png").string();
  EXPECT_TRUE(std::filesystem::is_regular_file(shot));
  EXPECT_EQ(saved, (std::vector<std::string>{(dir.path() / "page.png").string()}));
  EXPECT_EQ(runner.writtenFiles(), (std::vector<std::string>{shot, (dir.path() / "page.png").string()}));

  // This call uses its own runner with no base folder, so the handler matches only the end of the
  // path. Its error text comes back behind the script name, the line and the command.
  EXPECT_FALSE(scene.Play("frames 1\nsave-page full.png\n", error));
  EXPECT_EQ(error, "s.txt:2: save-page: the disk is full");
  // The refusal test expects save-page to be unknown. The checks above are all EXPECT, which carry
  // on after a failure, so this line is still reached; an ASSERT would return before it.
  ScriptRunner::UnregisterCommand("save-page");
}

TEST(ScriptRunner, QuitStopsTheScriptAndThePlayer) {
  ButtonScene scene;
  ScriptRunner runner;
  std::string error;
  const int before = scene.engine.frame();
  ASSERT_TRUE(scene.Play("frames 3\nquit\nframes 50\n", error, &runner)) << error;
  // Three frames and not 53: quit adds no frame of its own, and the commands after it do not run.
  EXPECT_EQ(scene.engine.frame(), before + 3);
  EXPECT_TRUE(runner.quitRequested());
  EXPECT_TRUE(scene.player.quitRequested());
}

}  // namespace
