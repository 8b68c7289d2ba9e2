#pragma once
// The device pointer on the canvases. `PointerInputModule` sits next to the event system and
// feeds it at the start of every frame, once the frame's input is applied and before any update
// (so a release reaches its receiver before the frame's own readers of the input): on mobile platforms the first finger that begins while none is
// down (its begin, moves and end), elsewhere the left mouse button (pressed, moved while held, released). A press that
// began on a later touch, or a touch that vanishes without an end, ends at the next frame without
// that finger. `PointerPressTrigger` runs its press and release lists for the pointer that went
// down on its object (or a child without a receiver of its own).
// Threads: main thread only.
#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Runtime.h"

namespace Engine {

class PointerInputModule final : public Behaviour {
  KVRT_TYPE(PointerInputModule, Behaviour, "Engine.PointerInputModule")
  KVRT_MEMBERS(PointerInputModule)

 public:
  PointerInputModule() = default;
  PointerInputModule(const PointerInputModule&) : Behaviour() {}

  // Whether a press is being fed (the event system got its down and no up yet).
  bool pressed() const { return pressed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pump final : FrameService {
    PointerInputModule* owner = nullptr;
    void OnFrame() override {}
    void OnBeginFrame() override { owner->FeedFrame(); }
  };
  void FeedFrame();
  void Feed(EventSystem* events, bool down, bool held, bool up, Vector2 position);
  Pump pump_;
  bool pressed_ = false;
  int finger_ = -1;
  Vector2 last_;
};

class PointerPressTrigger final : public Behaviour, public IPointerReceiver {
  KVRT_TYPE(PointerPressTrigger, Behaviour, "Engine.PointerPressTrigger")
  KVRT_MEMBERS(PointerPressTrigger)

 public:
  PointerPressTrigger() = default;
  PointerPressTrigger(const PointerPressTrigger& other) : Behaviour(other), IPointerReceiver(other) {}

  Delegate<void()> onPress, onRelease;

  bool Receives(PointerEventKind kind) const override;
  void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;
};

}  // namespace Engine
