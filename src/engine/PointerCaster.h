#pragma once
// The world pointer: placed on an object with a Camera, it follows the pointer (the first finger
// on the screen, else the mouse while one is present, button 0) along the camera's ray to the
// nearest collider within the far plane and the culling mask, and tells the components of that
// collider's object that take pointer events (`IPointerTarget`; behaviours only while active
// and enabled), once per frame in its update, in this order:
//   - Exit to the object left (with DragOut to it while a press of another object is held), then
//     Enter to the object come over (with DragOver while such a press is held), then Over to the
//     object under the pointer, every frame it stays;
//   - Down to the object under the pointer when a press begins (a press on no object presses
//     nothing), Drag every later frame the press is held (to the pressed object, wherever the
//     pointer is), Up when it ends, then UpAsButton when it ends over the pressed object.
// A press that begins and ends between two frames gives Down, Up and UpAsButton in one frame. A
// lifted finger leaves nothing under the pointer. `ObjectUnderPointer` is the object under the
// pointer as the live caster last saw it (none without one), so that a target can tell where a
// press ended. An object destroyed meanwhile counts as left and is told nothing more.
// Threads: main thread only.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {

class Camera;
class GameObject;

// A component told of the pointer over its object's collider.
class IPointerTarget {
 public:
  virtual void OnMouseEnter() {}
  virtual void OnMouseOver() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  // A held press of `pressed` (another object) comes over this object, or leaves it.
  virtual void OnPointerDragOver(GameObject* /*pressed*/) {}
  virtual void OnPointerDragOut(GameObject* /*pressed*/) {}

 protected:
  IPointerTarget() = default;
  IPointerTarget(const IPointerTarget&) = default;
  IPointerTarget& operator=(const IPointerTarget&) = default;
  ~IPointerTarget() = default;
};

class PointerCaster final : public Behaviour {
  KVRT_TYPE(PointerCaster, Behaviour, "Engine.PointerCaster")
  KVRT_MEMBERS(PointerCaster)

 public:
  PointerCaster() = default;
  PointerCaster(const PointerCaster& other) : Behaviour(other), eventMask(other.eventMask) {}

  // Layers the caster sees, within the camera's culling mask.
  int32_t eventMask = -1;

  static GameObject* ObjectUnderPointer();
  GameObject* hovered() const { return hovered_.get(); }
  GameObject* pressed() const { return pressed_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  GameObject* Cast(Vector2 screen) const;
  void Hover(GameObject* under);
  void Press(bool began, bool held, bool ended, GameObject* under);

  Ref<GameObject> hovered_, pressed_;
  bool pressing_ = false;
  int finger_ = -1;  // the finger that was the pointer last frame
};

}  // namespace Engine
