#pragma once
// The adventure's display, sound table and screen effects, least form: each records what the game
// and the arena ask of it, in order. `PhDUI` keeps the coin and seed changes handed to its
// counters, the blob challenge's pictures and submit callback while it is open, and the loading
// screen's openings and closings; `PhDAudio` the cues asked of the live sound object (none: nothing
// recorded); `PhDPostProcessingController` the looks switched to. Nothing is shown, heard or drawn:
// no counters, strike icons, proximity buttons, exit button, music or colour grading.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "minigames/framework/MiniGameAudio.h"

namespace MiniGames::PhD {

enum class PhantomType : int32_t;

class PhDUI : public SceneBehaviour {
  KVRT_TYPE(PhDUI, SceneBehaviour, "MiniGames.PhD.PhDUI")
  KVRT_MEMBERS(PhDUI)

 public:
  PhDUI() = default;
  PhDUI(const PhDUI& other) : SceneBehaviour(other) {}

  std::vector<int32_t> coinsAdded;
  std::vector<int32_t> seedsAdded;
  int32_t loadingOpened = 0;
  int32_t loadingClosed = 0;
  bool challengeOpen = false;
  std::string challengeTop, challengeBottom;
  std::function<void(float)> challengeSubmit;

  void AddCoins(int32_t amount) { coinsAdded.push_back(amount); }
  void AddSeeds(int32_t amount) { seedsAdded.push_back(amount); }
  void OpenLoadingScreen() { ++loadingOpened; }
  void CloseLoadingScreen() { ++loadingClosed; }
  void ShowMinigame(std::string top, std::string bottom, std::function<void(float)> submit);
  void ClearPhlobChallenge();
  bool PhlobChallengeOpen() const { return challengeOpen; }
};

class PhDAudio : public MiniGameAudio<PhDAudio> {
  KVRT_TYPE(PhDAudio, MiniGameAudioBase, "MiniGames.PhD.PhDAudio")
  KVRT_MEMBERS(PhDAudio)

 public:
  PhDAudio() = default;
  PhDAudio(const PhDAudio& other) : MiniGameAudio<PhDAudio>(other) {}

  std::vector<std::string> cues;

  static void PlayPhantomDimensionMusic() { Cue("PhantomDimensionMusic"); }
  static void PlayBattleMusic() { Cue("BattleMusic"); }
  static void PlayPlayerAttack(PhantomType type);
  static void PlayPhantomAttack(PhantomType type);
  static void PlayPhantomDeath(PhantomType type);

 private:
  static void Cue(std::string cue);
};

class PhDPostProcessingController : public SceneBehaviour {
  KVRT_TYPE(PhDPostProcessingController, SceneBehaviour, "MiniGames.PhD.PhDPostProcessingController")
  KVRT_MEMBERS(PhDPostProcessingController)

 public:
  PhDPostProcessingController() = default;
  PhDPostProcessingController(const PhDPostProcessingController& other) : SceneBehaviour(other) {}

  std::vector<std::string> looks;

  void SwitchToBattlePost() { looks.emplace_back("Battle"); }
  void SwitchToMainPost() { looks.emplace_back("Main"); }
};

}  // namespace MiniGames::PhD
