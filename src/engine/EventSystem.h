#pragma once
// The canvas event system: the selected object, pointer events and the graphic raycaster.
// Threads: main thread only.
//
// Pointer positions are in the canvases' world x and y (a screen-space root canvas at the origin
// with scale one: screen pixels). A raycast returns the graphics under the point that are ray
// targets, active and enabled, on an enabled canvas with an enabled raycaster and not under a
// group that stops rays, front-most first: later canvases in the scene's order, then later
// siblings, lie in front. An event goes to the nearest object at or above the hit graphic that
// has a receiver for it.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {

class GameObject;
class Graphic;

enum class PointerButton : int32_t { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  Vector2 scrollDelta;
  PointerButton button = PointerButton::Left;
  GameObject* pointerPress = nullptr;   // receiver of the down event
  GameObject* pointerEnter = nullptr;   // object under the pointer
  GameObject* pointerDrag = nullptr;    // receiver of drag events
  GameObject* rawPointerPress = nullptr;  // the object hit at the press, receiver or not
  bool dragging = false;
  bool eligibleForClick = true;  // cleared by a receiver that takes the press over
};

// InitializePotentialDrag goes to the drag receiver at the press, before any movement.
enum class PointerEventKind : int32_t { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll, InitializePotentialDrag };

// A component told when the event system selects or deselects its object.
class ISelectHandler {
 public:
  virtual void OnSelectEvent() = 0;
  virtual void OnDeselectEvent() = 0;

 protected:
  ISelectHandler() = default;
  ISelectHandler(const ISelectHandler&) = default;
  ISelectHandler& operator=(const ISelectHandler&) = default;
  ~ISelectHandler() = default;
};

// A component that takes pointer events. `Receives` tells which.
class IPointerReceiver {
 public:
  virtual bool Receives(PointerEventKind kind) const = 0;
  virtual void OnPointerEvent(PointerEventKind kind, PointerEventData& data) = 0;

 protected:
  IPointerReceiver() = default;
  IPointerReceiver(const IPointerReceiver&) = default;
  IPointerReceiver& operator=(const IPointerReceiver&) = default;
  ~IPointerReceiver() = default;
};

// Makes the graphics of its canvas hit-testable.
class GraphicRaycaster final : public Behaviour {
  KVRT_TYPE(GraphicRaycaster, Behaviour, "Engine.GraphicRaycaster")
  KVRT_MEMBERS(GraphicRaycaster)

 public:
  GraphicRaycaster() = default;
  GraphicRaycaster(const GraphicRaycaster&) = default;
  // Graphics under `point`, front-most first.
  static std::vector<Graphic*> RaycastAll(Vector2 point);
};

class EventSystem final : public Behaviour {
  KVRT_TYPE(EventSystem, Behaviour, "Engine.EventSystem")

 public:
  EventSystem() = default;
  EventSystem(const EventSystem&) = default;

  // The live event system (the last one enabled), or nullptr.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselects the old object and selects the new one; a call made while a selection runs is ignored.
  void SetSelectedGameObject(GameObject* object);
  // True while SetSelectedGameObject is delivering its events.
  bool alreadySelecting() const { return selecting_; }

  // Feeds the pointer: down, move (drags once pressed) and up (click when released over the
  // pressed receiver); scroll goes to the receiver under the point.
  void PointerDown(Vector2 position, PointerButton button = PointerButton::Left);
  void PointerMove(Vector2 position);
  void PointerUp(Vector2 position);
  void Scroll(Vector2 position, Vector2 delta);

  // Whether a ray target lies under `position`.
  static bool IsPointerOverUIObject(Vector2 position);
  // Nearest object at or above `object` with a receiver for `kind`.
  static GameObject* FindReceiver(GameObject* object, PointerEventKind kind);
  static void Send(GameObject* object, PointerEventKind kind, PointerEventData& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  GameObject* HitObject(Vector2 position) const;
  static void NotifySelectHandlers(GameObject* object, bool selected);
  Ref<GameObject> selected_;
  bool selecting_ = false;
  PointerEventData pointer_;
  bool pressed_ = false;
};

}  // namespace Engine
