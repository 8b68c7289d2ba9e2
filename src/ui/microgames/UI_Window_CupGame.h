#pragma once
// The cup game window, least form (MicrogameWindow): it takes every state reply while open; the
// server's end closes the window at once with its animation; the close hook stops its tweens and
// sends nothing.
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_CupGame : public MicrogameWindowOf<UI_Window_CupGame> {
  KVRT_TYPE(UI_Window_CupGame, MicrogameWindow, "UI_Window_CupGame")
  KVRT_MEMBERS(UI_Window_CupGame)

 public:
  static constexpr const char* _windowId = "UI_Window_CupGame";
  UI_Window_CupGame() = default;
  UI_Window_CupGame(const UI_Window_CupGame& other) = default;

  static UI_Window_CupGame* _instance() { return Current(); }
  void OnServerGameOver() override;

  // Recorded.
  bool tweensStopped = false;

 protected:
  bool TakesState() const override { return true; }
  void EndGame() override;
};
