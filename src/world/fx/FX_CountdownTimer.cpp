/*
 * Writes the label before subtracting the frame's time, so the text shows the value the previous
 * frame left.
 */
#include "world/fx/FX_CountdownTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Time.h"
#include "engine/WidgetKit.h"

std::string FX_CountdownTimer::Format(float seconds) {
  const float t = std::max(0.0f, seconds);
  char text[32];
  // Both parts are floored: 89.9 gives "01:29".
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(std::floor(t / 60)), static_cast<int>(std::floor(std::fmod(t, 60.0f))));
  return text;
}

void FX_CountdownTimer::MUpdate() {
  if (Engine::UILabel* label = timerText.get()) label->text = Format(timeRemaining);
  if (!timerIsRunning) return;
  if (timeRemaining > 0) {
    timeRemaining -= Engine::Time::deltaTime();
  } else {
    // The last subtraction may end below 0; the following frame sets exactly 0 and stops.
    timeRemaining = 0;
    timerIsRunning = false;
  }
}
