/*
 * Each frame Update describes every finger, or the mouse when there are none, as a MultiTouchInfo,
 * and Trigger passes it to the delegate that matches its state. The check for widgets is made once
 * per frame and suppresses begins and moves, but not ends.
 */
#include "minigames/framework/MultiTouchEvents.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "ui/framework/UIUtils.h"

namespace MiniGames {

Engine::MemberTable MultiTouchEvents::MakeMemberTable() {
  return Engine::MemberTableBuilder<MultiTouchEvents>("MiniGames.MultiTouchEvents")
      .Field("checkForInputOverUI", &MultiTouchEvents::checkForInputOverUI)
      .Field("simulateLeftClickAsTouch", &MultiTouchEvents::simulateLeftClickAsTouch)
      .Field("simulateRightClickAsTouch", &MultiTouchEvents::simulateRightClickAsTouch)
      .Build();
}
KVRT_BUNDLE_COMPONENT(MultiTouchEvents);

bool MultiTouchEvents::InputOverUI() const {
  return checkForInputOverUI && UIUtils::InputOverUI();
}

// The returned record is reused between frames. Update rewrites its finger id, position and state
// each time, and its `touchInfo` stays empty.
MultiTouchInfo& MultiTouchEvents::PointerRecord() {
  if (!_cahcedSimulatedTouches) _cahcedSimulatedTouches.emplace();
  return (*_cahcedSimulatedTouches)[0];
}

void MultiTouchEvents::Update() {
  using Engine::Input;
  const std::vector<Input::Touch>& touches = Input::touches();
  // One answer serves all fingers of the frame, so a finger over a widget also silences the begins
  // and moves of the others.
  const bool overUI = InputOverUI();
  if (touches.empty()) {
    MultiTouchInfo& pointer = PointerRecord();
    pointer.fingerId = 0;
    const Engine::Vector3 at = Input::mousePosition();
    pointer.position = {at.x, at.y};
    // The press is tested before the hold because a button also reads as held in the frame it goes
    // down. A press over a widget gives no begin, yet dragging off it gives moves and releasing
    // gives an end, so listeners must cope with those arriving alone.
    if (Input::GetMouseButtonDown(0) && !overUI)
      pointer.state = MultiTouchState::Begin;
    else if (Input::GetMouseButtonUp(0))
      pointer.state = MultiTouchState::End;
    else if (Input::GetMouseButton(0) && !overUI)
      pointer.state = MultiTouchState::Move;
    else
      pointer.state = MultiTouchState::None;
    Trigger(pointer);
    return;
  }
  for (const Input::Touch& touch : touches) {
    MultiTouchInfo info;
    info.fingerId = touch.fingerId;
    info.position = touch.position;
    info.touchInfo = touch;
    switch (touch.phase) {
      case Input::TouchPhase::Began:
        info.state = overUI ? MultiTouchState::None : MultiTouchState::Begin;
        break;
      case Input::TouchPhase::Ended:
      case Input::TouchPhase::Canceled:
        info.state = MultiTouchState::End;
        break;
      case Input::TouchPhase::Moved:
        info.state = overUI ? MultiTouchState::None : MultiTouchState::Move;
        break;
      // A resting finger raises nothing, whereas a mouse button held still raises a move every
      // frame.
      case Input::TouchPhase::Stationary:
        info.state = MultiTouchState::None;
        break;
    }
    Trigger(info);
  }
}

void MultiTouchEvents::Trigger(const MultiTouchInfo& info) const {
  switch (info.state) {
    case MultiTouchState::Begin: onTouchBegin.Invoke(info); break;
    case MultiTouchState::Move: onTouchMove.Invoke(info); break;
    case MultiTouchState::End: onTouchEnd.Invoke(info); break;
    case MultiTouchState::None: break;
  }
}

}  // namespace MiniGames
