/*
 * Turns mouse or touch state into paired down, move and up calls on the event system. The pump
 * calls FeedFrame, which reduces the device to one pointer and hands it to Feed; Feed holds the
 * press state that keeps the calls paired. The trigger at the end turns the resulting events into
 * delegate calls.
 */
#include "engine/PointerInput.h"

#include "engine/Application.h"
#include "engine/BundleTypes.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"

namespace Engine {

MemberTable PointerInputModule::MakeMemberTable() {
  return MemberTableBuilder<PointerInputModule>("Engine.PointerInputModule").Build();
}

MemberTable PointerPressTrigger::MakeMemberTable() {
  return MemberTableBuilder<PointerPressTrigger>("Engine.PointerPressTrigger").Build();
}
KVRT_BUNDLE_COMPONENT(PointerPressTrigger);

void PointerInputModule::OnEnable() {
  // Set before registration because the pump dereferences it each frame; a copied module starts
  // with an empty pump.
  pump_.owner = this;
  // The input's own service comes first (made on its first use), so the pump reads this frame's.
  (void)Input::mousePresent();
  if (Runtime::Exists()) Runtime::Current().AddFrameService(&pump_);
}

void PointerInputModule::FeedFrame() {
  EventSystem* events = EventSystem::current();
  if (!events) return;
  if (!Application::isMobilePlatform()) {
    const Vector3 mouse = Input::mousePosition();
    Feed(events, Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
         {mouse.x, mouse.y});
    return;
  }
  const std::vector<Input::Touch>& touches = Input::touches();
  // During a press only the finger that began it is followed; other touches are ignored.
  if (pressed_) {
    for (const Input::Touch& t : touches) {
      if (t.fingerId != finger_) continue;
      const bool ended = t.phase == Input::TouchPhase::Ended || t.phase == Input::TouchPhase::Canceled;
      Feed(events, false, !ended, ended, t.position);
      return;
    }
    Feed(events, false, false, true, last_);  // the finger is gone
    return;
  }
  for (const Input::Touch& t : touches) {
    if (t.phase != Input::TouchPhase::Began) continue;
    finger_ = t.fingerId;
    Feed(events, true, true, false, t.position);
    return;
  }
}

void PointerInputModule::Feed(EventSystem* events, bool down, bool held, bool up, Vector2 position) {
  // Marked as pressed before the call, so a module disabled while handling the down still sends
  // its up from OnDisable.
  if (down && !pressed_) {
    pressed_ = true;
    last_ = position;
    events->PointerDown(position);
  }
  if (!pressed_) return;
  // A pointer at rest sends no moves.
  if (held && (position.x != last_.x || position.y != last_.y)) {
    last_ = position;
    events->PointerMove(position);
  }
  // A click within one frame arrives as down and up without held, and gives both calls here.
  // Testing !held also ends a press whose up was never seen.
  if (up || !held) {
    pressed_ = false;
    finger_ = -1;
    events->PointerUp(position);
  }
}

// Ends an open press at its last known position, so the event system is not left with a down
// lacking its up.
void PointerInputModule::OnDisable() {
  if (Runtime::Exists()) Runtime::Current().RemoveFrameService(&pump_);
  if (!pressed_) return;
  pressed_ = false;
  finger_ = -1;
  if (EventSystem* events = EventSystem::current()) events->PointerUp(last_);
}

bool PointerPressTrigger::Receives(PointerEventKind kind) const {
  return kind == PointerEventKind::Down || kind == PointerEventKind::Up;
}

void PointerPressTrigger::OnPointerEvent(PointerEventKind kind, PointerEventData&) {
  if (kind == PointerEventKind::Down) onPress.Invoke();
  if (kind == PointerEventKind::Up) onRelease.Invoke();
}

}  // namespace Engine
