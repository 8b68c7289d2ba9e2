#pragma once
// The May flowers window, least form (MicrogameWindow): it opens only while no window of it is
// alive and ignores state replies; the server's end sets `_gameOver` and closes the window 1 second
// later; the close hook sends "mge" and stops the cloud spawner.
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_MayFlowers : public MicrogameWindowOf<UI_Window_MayFlowers> {
  KVRT_TYPE(UI_Window_MayFlowers, MicrogameWindow, "UI_Window_MayFlowers")
  KVRT_MEMBERS(UI_Window_MayFlowers)

 public:
  static constexpr const char* _windowId = "UI_Window_MayFlowers";
  UI_Window_MayFlowers() = default;
  UI_Window_MayFlowers(const UI_Window_MayFlowers& other) = default;

  static UI_Window_MayFlowers* _instance() { return Current(); }
  static void OpenWindow(const Fields& reply);
  void OnServerGameOver() override;

  // Recorded.
  bool spawnerStopped = false;
  bool _gameOver() const { return gameOver_; }

 protected:
  bool TakesState() const override { return false; }
  void EndGame() override;
};
