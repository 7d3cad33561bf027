// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui_scene.h"

using namespace engine;

namespace {

// Tests how input becomes pointer events: which object is hit, in what order its handlers run, and
// when a press turns into a drag. Components on the test objects append a line to this shared
// journal for each callback, and the tests compare the whole list, so a missing, extra or
// misplaced event fails. Input goes in through the scene's helpers in screen pixels, with canvas
// point (0, 0) at screen (400, 300). The journal outlives each test, so the fixture empties it
// before every one.
std::vector<std::string> journal;

// Writes the frame hooks (when asked) and every pointer event it gets into the journal.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Off by default, so that journals compared in full hold pointer events only and do not depend
  // on how many frames a helper runs.
  bool frameHooks = false;
  std::string id() const { return gameObject().name; }
  void Start() override { Hook("Start"); }
  void FixedUpdate() override { Hook("FixedUpdate"); }
  void Update() override { Hook("Update"); }
  void LateUpdate() override { Hook("LateUpdate"); }
  void OnPointerDown(PointerEventData&) override { journal.push_back(id() + ".Down"); }
  void OnPointerUp(PointerEventData&) override { journal.push_back(id() + ".Up"); }
  void OnPointerClick(PointerEventData&) override { journal.push_back(id() + ".Click"); }
  void OnPointerEnter(PointerEventData&) override { journal.push_back(id() + ".Enter"); }
  void OnPointerExit(PointerEventData&) override { journal.push_back(id() + ".Exit"); }
  void OnBeginDrag(PointerEventData&) override { journal.push_back(id() + ".BeginDrag"); }
  void OnDrag(PointerEventData&) override { journal.push_back(id() + ".Drag"); }
  void OnEndDrag(PointerEventData&) override { journal.push_back(id() + ".EndDrag"); }

 private:
  void Hook(const char* name) {
    if (frameHooks) journal.push_back(name);
  }
};

// A drag handler only, as a scroll view is.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // Logs a fixed name instead of the object's own, and takes no press or click, so a plain tap
  // leaves no trace in the journal.
  void OnBeginDrag(PointerEventData&) override { journal.push_back("list.BeginDrag"); }
  void OnDrag(PointerEventData&) override { journal.push_back("list.Drag"); }
  void OnEndDrag(PointerEventData&) override { journal.push_back("list.EndDrag"); }
};

class EventSystemTest : public uitest::UiScene {
 protected:
  void SetUp() override { journal.clear(); }
  Canvas* canvas = MakeCanvas("canvas");
  Transform& root = canvas->transform();
};

}  // namespace

TEST_F(EventSystemTest, PointerEventsComeAfterStartAndFixedUpdateAndBeforeUpdate) {
  Recorder* r = MakeImage("button", root, {0, 0}, {100, 100})->gameObject().AddComponent<Recorder>();
  r->frameHooks = true;
  // Sent before the object's first frame, so the single step below has to run Start, the fixed
  // update, the event and the updates in that order.
  Send(platform::InputEventType::MouseDown, 400, 300);
  engine.Step(0.02f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Start", "FixedUpdate", "button.Down", "button.Enter", "Update", "LateUpdate"}));
}

TEST_F(EventSystemTest, HitsTheTopMostTargetThroughCanvasesMasksAndGroups) {
  Image* floor = MakeImage("floor", root, {0, 0}, {800, 600});
  floor->gameObject().AddComponent<Recorder>();
  // A faded panel that lets touches through to the floor.
  RectTransform* fade = MakeRect("fade", root, {-300, 200}, {100, 100});
  fade->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  MakeImage("ghost", *fade, {0, 0}, {100, 100});
  // A nested canvas sorted above the front canvas, though its parent is behind it.
  Canvas* pop = MakeCanvas("pop", 10, &root);
  // Without this the canvas would be drawn as part of its parent, behind "front". The front panel
  // covers x 400..800 over the full height, popup included, so at (700, 500) order 10 has to beat
  // 5.
  pop->overrideSorting = true;
  MakeImage("popup", pop->transform(), {300, 200}, {100, 100});
  Canvas* front = MakeCanvas("front", 5);
  MakeImage("frontPanel", front->transform(), {200, 0}, {400, 600});
  // A masked viewport (x 100..300, y 100..200) whose item reaches out to x = 0.
  RectTransform* view = MakeRect("view", root, {-200, -150}, {200, 100});
  view->gameObject().AddComponent<RectMask2D>();
  // Spans screen x 0..200, of which the mask leaves 100..200. So x = 150 hits it, while x = 50 is
  // inside its rect but falls through to the floor.
  MakeImage("item", *view, {-100, 0}, {200, 100});
  // Covers x 10..90 and y 10..90, so it would take the hit at (50, 50) if it were active.
  MakeImage("hidden", root, {-350, -250}, {80, 80})->gameObject().SetActive(false);

  struct Case {
    glm::vec2 point;
    const char* hit;
  } cases[] = {
      {{100, 500}, "floor"},       // through the group that does not block
      {{700, 500}, "popup"},       // nested canvas with the highest order
      {{600, 300}, "frontPanel"},  // front canvas over the back one
      {{150, 150}, "item"},        // inside the mask
      {{50, 150}, "floor"},        // the item's part outside the mask
      {{50, 50}, "floor"},         // an inactive object takes no hits
  };
  PointerEventData data;
  std::vector<RaycastResult> hits;
  for (const Case& c : cases) {
    data.position = c.point;
    events.RaycastAll(data, hits);
    ASSERT_FALSE(hits.empty()) << c.point.x << "," << c.point.y;
    // Hits come sorted with the top-most first, so only the front one matters here; objects
    // further down may follow it.
    EXPECT_EQ(hits.front().gameObject->name, c.hit) << c.point.x << "," << c.point.y;
  }

  // A finger on the faded panel presses the floor below it.
  Send(platform::InputEventType::FingerDown, 100, 500, 7);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"floor.Enter", "floor.Down"}));
}

TEST_F(EventSystemTest, DragStartsOnlyPastTheThreshold) {
  MakeImage("box", root, {0, 0}, {200, 200})->gameObject().AddComponent<Recorder>();
  // The two distances lie on either side of the threshold, in pixels. Each round ends with a
  // release, so the second starts from a fresh press.
  for (auto [distance, drags] : {std::pair{9.0f, false}, std::pair{11.0f, true}}) {
    journal.clear();
    Down(400, 300);
    MoveTo(400 + distance, 300);
    // Only BeginDrag is looked for, because the press and hover events are in the journal in both
    // rounds.
    bool began = std::find(journal.begin(), journal.end(), "box.BeginDrag") != journal.end();
    EXPECT_EQ(began, drags) << distance;
    Up(400 + distance, 300);
  }
}

TEST_F(EventSystemTest, DragSequenceFromPressToRelease) {
  MakeImage("box", root, {0, 0}, {200, 200})->gameObject().AddComponent<Recorder>();
  Down(400, 300);
  // A move of 20 passes the threshold, so this one move both begins the drag and delivers its
  // first Drag; the next move only adds another.
  MoveTo(420, 300);
  MoveTo(440, 300);
  Up(440, 300);
  // Press and release land on the same object, which also handles the drag itself, so the click
  // still comes. It falls between Up and EndDrag.
  EXPECT_EQ(journal, (std::vector<std::string>{"box.Down", "box.Enter", "box.BeginDrag", "box.Drag", "box.Drag",
                                               "box.Up", "box.Click", "box.EndDrag"}));
}

TEST_F(EventSystemTest, DraggingTheListUnderAButtonCancelsItsClick) {
  RectTransform* list = MakeRect("list", root, {0, 0}, {400, 400});
  // The button is a child of this object and does not take the drag itself, so the drag goes up
  // the hierarchy to the list.
  list->gameObject().AddComponent<DragOnly>();
  Button* button = MakeImage("item", *list, {0, 0}, {100, 100})->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  // A tap without movement first proves that the button can be clicked, so the unchanged count
  // later is due to the drag.
  Tap(400, 300);
  EXPECT_EQ(clicks, 1);

  Down(400, 300);
  MoveTo(400, 330);
  // The release point equals the press point, so position alone would allow a click. It must stay
  // cancelled once the list has begun its drag.
  MoveTo(400, 300);  // back over the button before release
  Up(400, 300);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"list.BeginDrag", "list.Drag", "list.Drag", "list.EndDrag"}));
}

TEST_F(EventSystemTest, HoverEntersAndLeavesAndReportsPointerOverUi) {
  MakeImage("a", root, {-100, 0}, {100, 100})->gameObject().AddComponent<Recorder>();
  MakeImage("b", root, {100, 0}, {100, 100})->gameObject().AddComponent<Recorder>();
  MoveTo(300, 300);
  EXPECT_TRUE(events.IsPointerOverGameObject());
  // Goes straight from a (x 250..350) to b (x 450..550) in one move; the old object's Exit must
  // come before the new one's Enter.
  MoveTo(500, 300);
  // x = 700 is past both images. The canvas still spans this point but has nothing to hit there,
  // so the pointer does not count as over the UI.
  MoveTo(700, 300);
  EXPECT_FALSE(events.IsPointerOverGameObject());
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Enter", "a.Exit", "b.Enter", "b.Exit"}));
}
