// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Index: [SECTION] dispatch helpers, [SECTION] raycast, [SECTION] pointers,
// [SECTION] mouse and touches, [SECTION] press, drag, enter and exit
#include "engine/ui/event_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_batches.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// Turns the frame's touch and mouse state into calls on the handler interfaces of UI objects.
// DispatchPointerEvents gathers the canvases in draw order, then handles fingers, then the mouse.
// A pointer is cast against the canvases first, and its top hit feeds ProcessPress,
// HandleEnterExit and ProcessDrag. These steps share one PointerEventData per pointer id, which
// lives on between frames and carries press, hover and drag state from one step to the next.
// Handlers are found by walking up the parents with GetEventHandler and called through Execute,
// which keeps an exception in one handler from stopping the rest.
EventSystem* g_current = nullptr;

// [SECTION] dispatch helpers ---------------------------------------------------------------

template <class H>
bool HasHandler(const GameObject& g) {
  // The cast goes from component to interface at run time, so a component takes part just by
  // inheriting H. Disabled components don't count, which lets the search pass on to a parent.
  for (auto& c : g.components())
    if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The first object, from root upward, with an enabled handler of kind H.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
  // An object that is no longer alive is passed over, but the walk still goes on to its parent.
  for (GameObject* g = root; g; g = g->parent())
    if (g->alive() && HasHandler<H>(*g)) return g;
  return nullptr;
}

// Calls every enabled handler of kind H on target. A handler that throws is logged and the
// frame goes on, as for the other hooks.
template <class H, class Fn>
bool Execute(GameObject* target, PointerEventData& data, const char* what, Fn&& call) {
  // A null target is accepted, so callers can hand over an empty pointerPress or pointerDrag
  // without testing it first.
  if (!target || !target->alive()) return false;
  bool any = false;
  const auto& comps = target->components();
  // Indexed, with the size read again each time round, because a handler may add components to its
  // own object while the loop runs.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    H* h = dynamic_cast<H*>(c);
    if (!h) continue;
    // Set before the call, so a handler that throws still counts as having been found.
    any = true;
    data.Reset();
    try {
      call(*h, data);
    } catch (const std::exception& e) {
      Debug::LogError(std::string(what) + ": " + e.what());
    }
    // The handler may have destroyed its own object, and comps belongs to that object, so the loop
    // must not go on.
    if (!target->alive()) break;
  }
  return any;
}

// Returns the object that owns the handler, not the one hit. ProcessPress keeps it as
// pointerPress, even if the handler threw.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, const char* what, Fn&& call) {
  GameObject* target = GetEventHandler<H>(root);
  if (target) Execute<H>(target, data, what, call);
  return target;
}

// A macro because the method name differs for each interface; the generic lambda takes its handler
// type from the H given to Execute.
#define CB_CALL(Method) [](auto& h, PointerEventData& d) { h.Method(d); }

// Tries a and its parents in turn against b and all its parents, so the first match is the nearest
// shared object. It can be a or b itself: for a child and its parent the result is the parent.
// Separate trees give null.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

// [SECTION] raycast ------------------------------------------------------------------------

class HitCollector : public ui::CanvasWalker {
 public:
  glm::vec2 point{0.0f};
  std::vector<RaycastResult>* out = nullptr;
  Canvas* unit = nullptr;
  int depth = 0;

 protected:
  void Visit(const ui::GraphicVisit& v) override {
    // Counted before the tests below, so depth is the graphic's place in its canvas's draw order,
    // starting at 1, whether or not earlier graphics can be hit.
    ++depth;
    if (!v.graphic.raycastTarget || !v.group.blocksRaycasts) return;
    if (v.clipped && !v.clip.Contains(point)) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPoint(v.world, point, camera_, local)) return;
    // The graphic's own test comes last because it is meant for points already known to lie inside
    // the rect.
    if (!v.rect.Contains(local) || !v.graphic.Raycast(point, camera_)) return;
    RaycastResult r;
    r.gameObject = &v.graphic.gameObject();
    r.canvas = unit;
    r.eventCamera = camera_;
    r.sortingOrder = unit->sortingOrder;
    r.depth = depth;
    r.screenPosition = point;
    // Takes the local point at z 0 back through the world matrix, so the result lies in the
    // graphic's own plane even if that is tilted.
    r.worldPosition = glm::vec3(v.world * glm::vec4(local, 0, 1));
    out->push_back(r);
  }
};

// One collector is shared by all casts. Its point, out and unit hold for a single CastUnits call,
// so a cast must not start another while it walks.
HitCollector& collector() {
  static HitCollector c;
  return c;
}

void CastUnits(const std::vector<Canvas*>& units, glm::vec2 point, std::vector<RaycastResult>& results) {
  results.clear();
  HitCollector& c = collector();
  c.point = point;
  c.out = &results;
  // Units and graphics come in draw order, so the hits do too; the last drawn is on top.
  for (Canvas* unit : units) {
    c.unit = unit;
    c.depth = 0;
    c.Walk(*unit);
  }
  // Hits drawn as A, B, C become C, B, A, so front() is the top-most one, as Raycast expects.
  std::reverse(results.begin(), results.end());
  // The vector belongs to the caller, and the static collector outlives it.
  c.out = nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  engine_.AddSystem(this);
  // The system made last becomes current.
  g_current = this;
}

EventSystem::~EventSystem() {
  engine_.RemoveSystem(this);
  // Clears the pointer just when it still names this object, so destroying an older system leaves
  // a newer one current.
  if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() { return g_current; }

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  // Gathers the canvases itself, so it doesn't depend on a dispatch having run. The private
  // Raycast skips this and uses the units_ its caller prepared.
  ui::CollectCanvasDrawOrder(units_);
  CastUnits(units_, data.position, results);
}

void EventSystem::Raycast(PointerEventData& data) {
  CastUnits(units_, data.position, hits_);
  if (hits_.empty())
    data.pointerCurrentRaycast.Clear();
  else
    data.pointerCurrentRaycast = hits_.front();
}

// [SECTION] pointers -----------------------------------------------------------------------

PointerEventData& EventSystem::Pointer(int id, bool& created) {
  // The first used_ records are live and the rest are spares. Records are held by unique_ptr, so a
  // returned reference stays good when the vector grows.
  created = false;
  for (std::size_t i = 0; i < used_; ++i)
    if (pointers_[i]->pointerId == id) return *pointers_[i];
  created = true;
  if (used_ == pointers_.size()) pointers_.push_back(std::make_unique<PointerEventData>());
  PointerEventData& p = *pointers_[used_++];
  auto hovered = std::move(p.hovered);  // keep its storage
  hovered.clear();
  // A spare still holds the state of an earlier pointer; without this reset a new finger would
  // inherit its press and click count.
  p = PointerEventData{};
  p.hovered = std::move(hovered);
  p.pointerId = id;
  return p;
}

const PointerEventData* EventSystem::FindPointer(int id) const {
  for (std::size_t i = 0; i < used_; ++i)
    if (pointers_[i]->pointerId == id) return pointers_[i].get();
  return nullptr;
}

void EventSystem::RemovePointer(int id) {
  for (std::size_t i = 0; i < used_; ++i)
    if (pointers_[i]->pointerId == id) {
      // The last live record moves into the gap and the removed one becomes the first spare. This
      // changes the order of live pointers, which ProcessTouches allows for.
      std::swap(pointers_[i], pointers_[used_ - 1]);
      --used_;
      return;
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId == PointerEventData::kMouseLeft && Input::mouseFromTouch() && Input::mouseFingerId() >= 0)
    pointerId = Input::mouseFingerId();
  // Answers from the hover state left by the last dispatch; it casts nothing itself.
  const PointerEventData* p = FindPointer(pointerId);
  return p && p->pointerEnter;
}

// Forgets every pointer without sending exit or up events. The records stay as spares for Pointer
// to use again.
void EventSystem::OnSceneUnloaded() { used_ = 0; }

// [SECTION] mouse and touches --------------------------------------------------------------

void EventSystem::DispatchPointerEvents() {
  ui::CollectCanvasDrawOrder(units_);
  ProcessTouches();
  ProcessMouse();
}

void EventSystem::ProcessMouse() {
  bool created;
  if (Input::mouseFromTouch()) {
    // Fingers drive the mouse: leave whatever the real mouse hovered.
    if (FindPointer(PointerEventData::kMouseLeft))
      HandleEnterExit(Pointer(PointerEventData::kMouseLeft, created), nullptr);
    return;
  }
  glm::vec2 pos(Input::mousePosition());
  PointerEventData& left = Pointer(PointerEventData::kMouseLeft, created);
  // A new pointer has no earlier position, so a difference would report a false jump.
  left.delta = created ? glm::vec2(0) : pos - left.position;
  left.position = pos;
  left.scrollDelta = Input::mouseScrollDelta();
  left.button = PointerEventData::InputButton::Left;
  Raycast(left);

  const int ids[3] = {PointerEventData::kMouseLeft, PointerEventData::kMouseRight, PointerEventData::kMouseMiddle};
  for (int b = 0; b < 3; ++b) {
    // Fetched by id on each pass, so no record is held over the handler calls of the pass before.
    PointerEventData& data = Pointer(ids[b], created);
    if (b > 0) {
      PointerEventData& l = Pointer(ids[0], created);
      data.position = l.position;
      data.delta = l.delta;
      // The wheel is reported on the left pointer alone, so one turn isn't counted three times.
      data.scrollDelta = {0, 0};
      data.pointerCurrentRaycast = l.pointerCurrentRaycast;
      data.button = b == 1 ? PointerEventData::InputButton::Right : PointerEventData::InputButton::Middle;
    }
    ProcessPress(data, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
    // For the mouse, enter and exit come after the press; for a new touch, ProcessPress sends them
    // before OnPointerDown.
    if (b == 0) HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
    ProcessDrag(data);
  }

  PointerEventData& l = Pointer(ids[0], created);
  if (l.IsScrolling())
    ExecuteHierarchy<IScrollHandler>(l.pointerCurrentRaycast.gameObject.get(), l, "OnScroll", CB_CALL(OnScroll));
}

void EventSystem::ProcessTouches() {
  // Pointers of fingers that are no longer listed go (their touch ended unseen).
  for (std::size_t i = 0; i < used_;) {
    int id = pointers_[i]->pointerId;
    // Negative ids belong to the mouse buttons and are not looked for among the fingers.
    bool listed = id < 0 || std::any_of(Input::touches().begin(), Input::touches().end(),
                                        [id](const Touch& t) { return t.fingerId == id; });
    if (listed) {
      ++i;
      continue;
    }
    // The index stays put because RemovePointer moves another live pointer into this slot, which
    // must be checked too.
    RemovePointer(id);
  }
  for (const Touch& t : Input::touches()) {
    bool created;
    PointerEventData& data = Pointer(t.fingerId, created);
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // Zero also for a finger first seen in the middle of its touch, since its stored position is
    // still the default.
    data.delta = pressed || created ? glm::vec2(0) : t.position - data.position;
    data.position = t.position;
    data.scrollDelta = {0, 0};
    data.button = PointerEventData::InputButton::Left;
    Raycast(data);
    ProcessPress(data, pressed, released, true);
    if (!released) {
      HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
      ProcessDrag(data);
    } else {
      // ProcessPress has already sent the up, end-drag and exit events, so the record can go. It
      // must stay until then, as those events read it.
      RemovePointer(t.fingerId);
    }
  }
}

// [SECTION] press, drag, enter and exit -----------------------------------------------------

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch) {
  GameObject* over = data.pointerCurrentRaycast.gameObject.get();
  if (pressed) {
    data.eligibleForClick = true;
    data.delta = {0, 0};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // A finger has no hover before it lands, so the object hears enter first and then down.
    if (touch) HandleEnterExit(data, over);

    GameObject* pressedObject =
        ExecuteHierarchy<IPointerDownHandler>(over, data, "OnPointerDown", CB_CALL(OnPointerDown));
    // An object that handles just clicks still takes the press, otherwise the release would find
    // nothing to click.
    if (!pressedObject) pressedObject = GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime;
    // Measured from press to press in unscaled time. Presses on one object at 1.0 and 1.2 seconds
    // give a count of 2; another at 1.6 starts again at 1.
    if (pressedObject && pressedObject == data.lastPress.get() && now - data.clickTime < 0.3f)
      ++data.clickCount;
    else
      data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressedObject;
    data.rawPointerPress = over;
    // Looked up separately from the press, so a button inside a scrolling area can take the press
    // while the area takes the drag.
    data.pointerDrag = GetEventHandler<IDragHandler>(over);
    // Told before any movement, which gives the handler the chance to clear useDragThreshold and
    // start dragging at the first move.
    if (data.pointerDrag)
      Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(), data, "OnInitializePotentialDrag",
                                               CB_CALL(OnInitializePotentialDrag));
  }
  // Not an else: a press and release within one frame run both halves.
  if (released) {
    // Goes to the object that took the press, wherever the pointer is now. It is null if a drag
    // already released the press.
    Execute<IPointerUpHandler>(data.pointerPress.get(), data, "OnPointerUp", CB_CALL(OnPointerUp));
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    GameObject* press = data.pointerPress.get();
    // Compares handlers, not the objects hit. Pressing a button's label and releasing on its icon
    // still clicks, since both lead up to the same button.
    if (press && press == clickHandler && data.eligibleForClick)
      Execute<IPointerClickHandler>(press, data, "OnPointerClick", CB_CALL(OnPointerClick));
    data.eligibleForClick = false;
    // Must be copied before pointerPress is cleared; the next press compares against it to count
    // clicks.
    data.lastPress = data.pointerPress;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.pointerDrag && data.dragging)
      Execute<IEndDragHandler>(data.pointerDrag.get(), data, "OnEndDrag", CB_CALL(OnEndDrag));
    data.dragging = false;
    data.pointerDrag = nullptr;
    if (touch) {
      HandleEnterExit(data, nullptr);
    } else if (over != data.pointerEnter.get()) {
      // What the press kept from hearing about the hover gets it now.
      HandleEnterExit(data, nullptr);
      HandleEnterExit(data, over);
    }
  }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  // A pointer held still sends no drag events.
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  if (!data.dragging) {
    glm::vec2 d = data.pressPosition - data.position;
    float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squared distances from the press point, which saves a square root. With a threshold
    // of 10, a move of (6, 8) gives 100 and starts the drag, while (6, 7) gives 85 and doesn't.
    if (!data.useDragThreshold || d.x * d.x + d.y * d.y >= threshold * threshold) {
      Execute<IBeginDragHandler>(data.pointerDrag.get(), data, "OnBeginDrag", CB_CALL(OnBeginDrag));
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  // Dragging something other than what took the press releases the press: no click follows.
  if (data.pointerPress != data.pointerDrag) {
    // On later frames of the drag pointerPress is already null, so Execute returns at once and the
    // up isn't sent twice.
    Execute<IPointerUpHandler>(data.pointerPress.get(), data, "OnPointerUp", CB_CALL(OnPointerUp));
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(data.pointerDrag.get(), data, "OnDrag", CB_CALL(OnDrag));
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
  if (!newEnter || !data.pointerEnter) {
    // Uses the recorded hovered list instead of walking up from pointerEnter, which may be gone by
    // now.
    for (auto& h : data.hovered) Execute<IPointerExitHandler>(h.get(), data, "OnPointerExit", CB_CALL(OnPointerExit));
    data.hovered.clear();
    if (!newEnter) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter.get() == newEnter) return;
  // Objects above both the old and the new one stay hovered and hear nothing. Moving from one
  // button to its sibling exits the first and enters the second, but their panel gets neither
  // event.
  GameObject* common = FindCommonRoot(data.pointerEnter.get(), newEnter);
  for (GameObject* t = data.pointerEnter.get(); t && t != common; t = t->parent()) {
    Execute<IPointerExitHandler>(t, data, "OnPointerExit", CB_CALL(OnPointerExit));
    std::erase_if(data.hovered, [t](const Ref<GameObject>& h) { return h.get() == t || !h; });
  }
  // Changed between the two loops, so exit handlers still see the old object and enter handlers
  // see the new one.
  data.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
    Execute<IPointerEnterHandler>(t, data, "OnPointerEnter", CB_CALL(OnPointerEnter));
    // Recorded whether or not the object has an enter handler, so a later exit reaches it if it
    // gains an exit handler meanwhile.
    data.hovered.push_back(t);
  }
}

#undef CB_CALL

}  // namespace engine
