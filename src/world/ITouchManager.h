#pragma once
// What the world, the actors and the dens need of the touch manager, without its class: the live
// manager, registering touchables on their layers, the selection and its state, the touchable
// mode, the touch positions and the tap on nothing. TouchManager implements it; the instance is
// defined with it.
#include <cstdint>
#include <string_view>

#include "engine/Delegate.h"
#include "engine/Math.h"

namespace Engine {
class Object;
}

class Touchable;

enum class TouchSelectionState : int32_t { Rotating = 0, Dragging = 1, Holding = 2, Selected = 3, Hovering = 4, None = 5 };

class ITouchManager {
 public:
  // The live manager, or nullptr.
  static ITouchManager* instance();

  virtual void SetCurrentTouchableMode(std::string_view modeDefID) = 0;
  virtual void RegisterTouchable(std::string_view layerDefID, Touchable* touchable) = 0;
  virtual void UnregisterTouchable(std::string_view layerDefID, Touchable* touchable) = 0;
  virtual void SelectTouchable(Touchable* touchable) = 0;
  virtual Touchable* ActiveTouchable() const = 0;
  virtual TouchSelectionState CurrentSelectionState() const = 0;
  virtual Engine::Vector2 CurrentTouchPos() const = 0;
  virtual Engine::Vector2 PreviousTouchPos() const = 0;
  // Fingers on the screen this frame.
  virtual int FingerCount() const = 0;
  // A den item put out of a drawer follows the finger that dragged it: the manager drags it.
  virtual void SetupDenItemDragOut(Touchable* touchable) = 0;
  // The tap that hits no touchable, and the manager as an engine object (a listener keeps a weak
  // handle on it to unsubscribe only from a live manager).
  virtual Engine::Delegate<void()>& TapNothingEvent() = 0;
  virtual Engine::Object* ManagerObject() = 0;

 protected:
  ITouchManager() = default;
  ITouchManager(const ITouchManager&) = default;
  ITouchManager& operator=(const ITouchManager&) = default;
  ~ITouchManager() = default;
};
