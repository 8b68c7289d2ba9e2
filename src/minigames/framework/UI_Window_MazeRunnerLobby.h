#pragma once
// The forest-run lobby window, least form: whether it exists and whether it is the lobby of a custom (pack) run, plain values its opener sets (`exists`, `isCustomRun`).
class UI_Window_MazeRunnerLobby {
 public:
  inline static bool exists = false;
  inline static bool isCustomRun = false;
};
