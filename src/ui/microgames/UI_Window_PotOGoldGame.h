#pragma once
// The pot of gold window, least form (MicrogameWindow): it ignores state replies; the server's end
// stops it and closes the window 1 second later; the close hook sends "mge" and stops the coin
// spawner.
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_PotOGoldGame : public MicrogameWindowOf<UI_Window_PotOGoldGame> {
  KVRT_TYPE(UI_Window_PotOGoldGame, MicrogameWindow, "UI_Window_PotOGoldGame")
  KVRT_MEMBERS(UI_Window_PotOGoldGame)

 public:
  static constexpr const char* _windowId = "UI_Window_PotOGoldGame";
  UI_Window_PotOGoldGame() = default;
  UI_Window_PotOGoldGame(const UI_Window_PotOGoldGame& other) = default;

  static UI_Window_PotOGoldGame* _instance() { return Current(); }
  void OnServerGameOver() override;

  // Recorded.
  bool spawnerStopped = false;

 protected:
  bool TakesState() const override { return false; }
  void EndGame() override;
};
