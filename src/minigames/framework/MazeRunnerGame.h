#pragma once
// The forest maze-run world game, least form: whether one is active (its mini-game instance
// exists), which is what makes a run a pack run for the third-person settings.
class MazeRunnerGame {
 public:
  static bool IsActive() { return active_; }
  static void SetActive(bool active) { active_ = active; }

 private:
  inline static bool active_ = false;
};
