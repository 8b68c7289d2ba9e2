#pragma once
// The lucky shovel window, least form (MicrogameWindow): its game runs from `Setup`; the server's
// end stops it and leaves the window open; the close hook drops the board and sends "mge".
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_LuckyShovel : public MicrogameWindowOf<UI_Window_LuckyShovel> {
  KVRT_TYPE(UI_Window_LuckyShovel, MicrogameWindow, "UI_Window_LuckyShovel")
  KVRT_MEMBERS(UI_Window_LuckyShovel)

 public:
  static constexpr const char* _windowId = "UI_Window_LuckyShovel";
  UI_Window_LuckyShovel() = default;
  UI_Window_LuckyShovel(const UI_Window_LuckyShovel& other) = default;

  static UI_Window_LuckyShovel* instance() { return Current(); }
  void OnServerGameOver() override;

  // Recorded.
  bool boardDropped = false;

 protected:
  void EndGame() override;
};
