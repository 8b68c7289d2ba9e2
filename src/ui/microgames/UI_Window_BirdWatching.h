#pragma once
// The bird watching window, least form (MicrogameWindow): its game runs from `Setup`; the server's
// end stops it and closes the window 1 second later; the close hook ends the game, releases the
// render texture and sends "mge".
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_BirdWatching : public MicrogameWindowOf<UI_Window_BirdWatching> {
  KVRT_TYPE(UI_Window_BirdWatching, MicrogameWindow, "UI_Window_BirdWatching")
  KVRT_MEMBERS(UI_Window_BirdWatching)

 public:
  static constexpr const char* _windowId = "UI_Window_BirdWatching";
  UI_Window_BirdWatching() = default;
  UI_Window_BirdWatching(const UI_Window_BirdWatching& other) = default;

  static UI_Window_BirdWatching* _instance() { return Current(); }
  void OnServerGameOver() override;

  // Recorded.
  bool renderTextureReleased = false;

 protected:
  void EndGame() override;
};
