// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// EventSystem: delivers pointer events to the UI at the pointer-event stage of every frame.
// One for the whole app, registered with the engine like the input system (tests make their
// own). Each pointer (the mouse's buttons, each finger) is cast against every canvas, top-most
// first; a press goes to the first pointer-down handler walking up from the object hit, a
// release over the same object clicks it, moving pressPosition by pixelDragThreshold starts a
// drag for the first drag handler above the object hit, and enter and exit follow the object
// under the pointer. A drag handed to another object cancels the click. While fingers drive
// the mouse only the fingers are processed, so one touch is never seen twice.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Canvas;

class EventSystem : public System {
 public:
  // Registers with the engine (which must outlive it) and becomes current.
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* current();

  int pixelDragThreshold = 10;

  // Whether the pointer is over a UI object that takes hits. The mouse's id stands for the
  // finger that drives the mouse when there is one.
  bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeft) const;
  // The UI hits under data.position, top-most first (results is replaced).
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);

  void DispatchPointerEvents() override;
  void OnSceneUnloaded() override;

 private:
  PointerEventData& Pointer(int id, bool& created);
  const PointerEventData* FindPointer(int id) const;
  void RemovePointer(int id);
  void Raycast(PointerEventData& data);
  void ProcessMouse();
  void ProcessTouches();
  void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
  void ProcessDrag(PointerEventData& data);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);

  Engine& engine_;
  std::vector<std::unique_ptr<PointerEventData>> pointers_;  // in use first, then spares
  std::size_t used_ = 0;
  std::vector<RaycastResult> hits_;
  std::vector<Canvas*> units_;
};

}  // namespace engine
