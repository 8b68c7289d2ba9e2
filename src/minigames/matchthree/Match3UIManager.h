#pragma once
// The match-three screens, least form: the HUD, the level selection, the retry screen, the quit
// question and the flash-ups record what the game asks of them, one line per call in `calls`
// ("ShowHudScreen", "SetCurrentGemText 25", "ShowHealthFlashUp -70 sound", ...), and each line
// is logged as "#Match3# UI <line>". The button handlers are the screens' real ones: level
// buttons carry their 1-based number after the last space of their name.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "minigames/matchthree/Match3Types.h"

namespace MiniGames::Match3 {

class Match3UIManager : public SceneBehaviour {
  KVRT_TYPE(Match3UIManager, SceneBehaviour, "MiniGames.Match3.Match3UIManager")
  KVRT_MEMBERS(Match3UIManager)

 public:
  Match3UIManager() = default;
  Match3UIManager(const Match3UIManager& other) : SceneBehaviour(other) {}

  bool showLevelText = true;
  std::vector<std::string> calls;

  void HideAllScreens() { Call("HideAllScreens"); }
  void ShowDifficultyScreen() { Call("ShowDifficultyScreen"); }
  void HideDifficultyScreen() { Call("HideDifficultyScreen"); }
  void ShowHudScreen() { Call(showLevelText ? "ShowHudScreen" : "ShowHudScreen without level header"); }
  void ShowCustomRetryScreen() { Call("ShowCustomRetryScreen"); }
  void SetCurrentLevelText(int level);
  void SetCurrentGemText(int gems) { Call("SetCurrentGemText " + std::to_string(gems)); }
  void SetPlayerName(const std::string& name) { Call("SetPlayerName " + name); }
  void SetPlayerHealth(float fraction);
  void SetPlayerPowerUpMeter(int amount, int total, bool tween);
  void SetPowerUpTile(BoardTileType type);
  // The flash-up text: the amount rounded half to even, "+" before a gain.
  static std::string FlashUpText(float amount);
  void ShowHealthFlashUp(float amount, Engine::Vector3 position, bool sound);
  void ShowGemFlashup(float gems, Engine::Vector3 position);

  // Buttons.
  void BtnClicked_LevelSelect(const std::string& buttonName);
  void BtnClicked_RandomLevelSelect();
  void BtnClicked_Retry();

 protected:
  void Start() override;

 private:
  void Call(std::string line);
};

}  // namespace MiniGames::Match3
