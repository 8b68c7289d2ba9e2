#pragma once
// A drag item that fires a swipe on every drag move whose x delta passes `xThreshold`: right
// (OnSwipeRight, then the OnSwipedRight hook) or left (OnSwipeLeft, then OnSwipedLeft).
#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/Math.h"

class UI_Swipeable : public SceneBehaviour {
  KVRT_TYPE(UI_Swipeable, SceneBehaviour, "UI_Swipeable")

 public:
  UI_Swipeable() = default;
  UI_Swipeable(const UI_Swipeable& other) : SceneBehaviour(other), xThreshold(other.xThreshold) {}

  float xThreshold = 0.01f;
  Engine::Delegate<void()> OnSwipeLeft, OnSwipeRight;

  void OnDragMove(Engine::Vector2 delta) {
    if (delta.x > xThreshold) {
      OnSwipeRight();
      OnSwipedRight();
    } else if (delta.x < -xThreshold) {
      OnSwipeLeft();
      OnSwipedLeft();
    }
  }

 protected:
  virtual void OnSwipedLeft() {}
  virtual void OnSwipedRight() {}
};
