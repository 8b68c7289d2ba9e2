#pragma once
// A countdown label: shows the remaining time as "mm:ss" every frame and, while running, counts
// down to 0, where it stops. It starts stopped; Reset stops it and keeps the remaining time.
#include <string>

#include "core/ManagedBehaviour.h"

namespace Engine {
class UILabel;
}

class FX_CountdownTimer : public ManagedBehaviour {
  KVRT_TYPE(FX_CountdownTimer, ManagedBehaviour, "FX_CountdownTimer")

 public:
  FX_CountdownTimer() = default;
  FX_CountdownTimer(const FX_CountdownTimer& other) = default;

  float timeRemaining = 30;
  bool timerIsRunning = false;
  Engine::Ref<Engine::UILabel> timerText;

  void StartTimer() { timerIsRunning = true; }
  void Reset() { timerIsRunning = false; }
  // "{0:00}:{1:00}" of whole minutes and seconds; below 0 counts as 0.
  static std::string Format(float seconds);
  void MStart() override { timerIsRunning = false; }
  void MUpdate() override;
};
