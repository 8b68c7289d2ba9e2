#pragma once
// The ember melt window, least form (MicrogameWindow): it takes states until its game is over; the
// server's end, unless the game is over already, ends it and closes the window 1.5 seconds later;
// the close hook ends the game, releases the render texture, sends "mgst" "r" and then "mge", and
// puts the local avatar's mover back to `MoveInWorld`.
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_EmberMelt : public MicrogameWindowOf<UI_Window_EmberMelt> {
  KVRT_TYPE(UI_Window_EmberMelt, MicrogameWindow, "UI_Window_EmberMelt")
  KVRT_MEMBERS(UI_Window_EmberMelt)

 public:
  static constexpr const char* _windowId = "UI_Window_EmberMelt";
  UI_Window_EmberMelt() = default;
  UI_Window_EmberMelt(const UI_Window_EmberMelt& other) = default;

  static UI_Window_EmberMelt* Instance() { return Current(); }
  void OnServerGameOver() override;

  // Recorded.
  bool renderTextureReleased = false;

 protected:
  bool TakesState() const override { return !gameOver_; }
  void EndGame() override;
};
