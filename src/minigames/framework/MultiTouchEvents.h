#pragma once
// Turns the device's touches, or the pointer's primary button when no finger is down, into
// begin, move and end events for a game's scene. Presses over a widget give no begin and no
// move (with `checkForInputOverUI`); lifting gives an end wherever it is.
#include <array>
#include <cstdint>
#include <optional>

#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace MiniGames {

enum class MultiTouchState : int32_t { None = 0, Begin = 1, Move = 2, End = 3 };

struct MultiTouchInfo {
  int32_t fingerId = 0;
  MultiTouchState state = MultiTouchState::None;
  Engine::Vector2 position;
  // The device's record of the finger; empty for the pointer.
  std::optional<Engine::Input::Touch> touchInfo;
};

using OnTouchBeginEvent = Engine::Delegate<void(const MultiTouchInfo&)>;
using OnTouchMoveEvent = Engine::Delegate<void(const MultiTouchInfo&)>;
using OnTouchEndEvent = Engine::Delegate<void(const MultiTouchInfo&)>;

class MultiTouchEvents : public SceneBehaviour {
  KVRT_TYPE(MultiTouchEvents, SceneBehaviour, "MiniGames.MultiTouchEvents")
  KVRT_MEMBERS(MultiTouchEvents)

 public:
  MultiTouchEvents() = default;
  MultiTouchEvents(const MultiTouchEvents& other)
      : SceneBehaviour(other),
        checkForInputOverUI(other.checkForInputOverUI),
        simulateLeftClickAsTouch(other.simulateLeftClickAsTouch),
        simulateRightClickAsTouch(other.simulateRightClickAsTouch) {}

  bool checkForInputOverUI = true;
  // Kept for the scene's settings; the pointer's primary button always stands in for a finger.
  bool simulateLeftClickAsTouch = true;
  bool simulateRightClickAsTouch = false;
  OnTouchBeginEvent onTouchBegin;
  OnTouchMoveEvent onTouchMove;
  OnTouchEndEvent onTouchEnd;

  // The pointer or a finger is over a widget (the kit's hovered object is not its fall-through).
  bool InputOverUI() const;

 protected:
  void Update() override;

 private:
  void Trigger(const MultiTouchInfo& info) const;
  MultiTouchInfo& PointerRecord();

  // Reused records of the pointer's buttons, made on first use; entry 0 is the primary button.
  std::optional<std::array<MultiTouchInfo, 3>> _cahcedSimulatedTouches;
};

}  // namespace MiniGames
