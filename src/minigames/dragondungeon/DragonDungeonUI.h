#pragma once
// The dungeon's screen layer, least form: it records the calls of the game in order (`calls`,
// one line per call: the operation's name, then its arguments separated by blanks), keeps one
// health bar per unit (`GetHealthBar`), the last timer, progress, treasure and echo lists, the
// end's outcome and the hearts taken, and holds the floor wipe's callback until `FinishWipe`.
// `GetActiveCamera` answers `activeCamera`. The two choice events are raised by the tests in
// place of the panels' buttons. No panel, camera, heart or chat line is shown.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "minigames/dragondungeon/DragonDungeonUnits.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace MiniGames::DragonDungeon {

class DDHealthBar;
class DDUnitPlatform;
class DragonDungeonGame;

class DragonDungeonUI : public SceneBehaviour {
  KVRT_TYPE(DragonDungeonUI, SceneBehaviour, "MiniGames.DragonDungeon.DragonDungeonUI")
  KVRT_MEMBERS(DragonDungeonUI)

 public:
  DragonDungeonUI();
  DragonDungeonUI(const DragonDungeonUI& other);
  ~DragonDungeonUI() override;

  static DragonDungeonUI* instance() { return instance_; }

  Engine::Delegate<void(int32_t)> ActionSelectEvent;
  Engine::Delegate<void(int32_t)> TargetSelectEvent;
  Engine::Ref<Engine::Camera> activeCamera;

  // Recorded.
  DragonDungeonGame* game = nullptr;
  std::vector<std::string> calls;
  int32_t timerLeft = -1;
  float timerFraction = -1;
  int32_t progress = -1;
  std::vector<int32_t> treasureIndexes;
  std::vector<EchoData> echoes;
  int32_t endVictory = -1;
  int32_t heartsRemoved = 0;
  std::function<void()> pendingWipe;

  void Setup(DragonDungeonGame* inGame);
  void SetUnitIcons(const std::vector<Engine::Ref<DDUnitPlatform>>& platforms, bool isPlayer);
  void CreateClassSelect(const std::vector<ClassData>& classes);
  void OnAllPlayersReady() { Record("OnAllPlayersReady"); }
  void OnPlayerSelectedClass(int32_t playerId, int32_t classId);
  void OpenClassWindow() { Record("OpenClassWindow"); }
  void OpenActionWindow() { Record("OpenActionWindow"); }
  void OpenTreasureWindow(const std::vector<int32_t>& indexes);
  void OpenEchoWindow(const std::vector<EchoData>& offered);
  void OpenRespawnWindow(const DragonDungeonPlayerData& player);
  void OpenEndGameWindow(bool inIsVictory);
  void OpenWaitingWindow() { Record("OpenWaitingWindow"); }
  void OpenDelveDeeperWindow() { Record("OpenDelveDeeperWindow"); }
  void CloseAllWindows() { Record("CloseAllWindows"); }
  void CloseWaitingWindow() { Record("CloseWaitingWindow"); }
  void SetTimer(int32_t timeLeft, float fraction);
  void UpdateProgressBar(int32_t inCurrentRound);
  void UpdateActionDisplays(int32_t actionKey, int32_t actionIndex, int32_t newCd, const ActionData* action);
  void DisplayReport(const std::vector<DragonDungeonTurnReport>& reports);
  void DisplayStatusReport(const std::vector<DragonDungeonStatusHealthDeltaReport>& reports, float waitTime);
  void AddUnitHealthBar(bool isPlayer, const DragonDungeonUnit* owner, int32_t positionIndex, bool showNow);
  void RemoveHealthBar(const DragonDungeonUnit* owner, bool isPlayer);
  DDHealthBar* GetHealthBar(const DragonDungeonUnit* unit);
  void UpdateUnitCurrentHealth(const DragonDungeonUnit* owner);
  void UpdateHealthBarForUnit(const DragonDungeonUnit* owner);
  void RefreshAllHealthBars() { Record("RefreshAllHealthBars"); }
  void SetAllHpBarState(bool inIsVisible, bool refreshGrids);
  void SetHealthBarTarget(const DragonDungeonPlayerData& source, const DragonDungeonUnit* target,
                          const ActionData& action);
  void ClearHealthBarTargets();
  void OnUnitDisconnect(const DragonDungeonPlayerData& player);
  void RemoveHeart();
  void ShowNotificationForTreasure(int32_t treasureIndex, const DragonDungeonPlayerData& player);
  void OpenEchoTransitionWindow(int32_t progress, std::function<void()> wipeFinished);
  // Runs the held wipe callback once (the screen is covered).
  void FinishWipe();
  Engine::Camera* GetActiveCamera() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Record(std::string line) { calls.push_back(std::move(line)); }

  std::map<const DragonDungeonUnit*, std::unique_ptr<DDHealthBar>> healthBars_;
  inline static DragonDungeonUI* instance_ = nullptr;
};

}  // namespace MiniGames::DragonDungeon
