#pragma once
// The tower-defense HUD and the NPC shouts, least form: the HUD records its notifications (text
// and colour), the players-ready flag, the minimap shown, the wave counter (label and hidden
// group), the next-wave countdown and exit presses; the shouts record each event they are told
// of, by name, with its argument. Nothing is shown or spoken.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "minigames/towerdefense/MpTDPath.h"

namespace MiniGames::TowerDefense {

class MpTdMiniMap;
class MultiplayerTowerDefenseGame;

class MpTdUI : public SceneBehaviour {
  KVRT_TYPE(MpTdUI, SceneBehaviour, "MiniGames.TowerDefense.MpTdUI")
  KVRT_MEMBERS(MpTdUI)

 public:
  struct Notification {
    std::string text;
    Engine::Color color;
  };

  MpTdUI() = default;
  MpTdUI(const MpTdUI& other) = default;

  Engine::Ref<MpTdMiniMap> miniMap;

  std::vector<Notification> notifications;
  bool playersReady = false;
  bool minimapShown = false;
  bool waveCounterVisible = true;
  int32_t waveLabel = 0, waveTotal = 0;
  bool nextWaveVisible = false;
  int32_t nextWaveSeconds = 0;
  int32_t exitPresses = 0;

  void ShowNotification(std::string text, Engine::Color color) { notifications.push_back({std::move(text), color}); }
  void SetPlayersReady(bool ready) { playersReady = ready; }
  void ShowMinimap() { minimapShown = true; }
  void SetWaveCounterVisible(bool visible) { waveCounterVisible = visible; }
  void UpdateWaveCounterLabel(int32_t wave, int32_t total) {
    waveLabel = wave;
    waveTotal = total;
  }
  void SetNextWaveVisible(bool visible, int32_t seconds) {
    nextWaveVisible = visible;
    nextWaveSeconds = seconds;
  }
  void BtnClicked_ExitGame() { ++exitPresses; }
};

class MpTdShoutManager : public SceneBehaviour {
  KVRT_TYPE(MpTdShoutManager, SceneBehaviour, "MiniGames.TowerDefense.MpTdShoutManager")
  KVRT_MEMBERS(MpTdShoutManager)

 public:
  struct Event {
    std::string name;
    int32_t value = 0;
    bool operator==(const Event&) const = default;
  };

  MpTdShoutManager() = default;
  MpTdShoutManager(const MpTdShoutManager& other) = default;

  std::vector<Event> events;

  void Init(MultiplayerTowerDefenseGame* /*game*/, MpTdUI* /*ui*/) { events.push_back({"Init", 0}); }
  void OnWaveStart(int32_t wave) { events.push_back({"OnWaveStart", wave}); }
  void OnResourceAvailable(int32_t resourceType) { events.push_back({"OnResourceAvailable", resourceType}); }
  void OnGameOver() { events.push_back({"OnGameOver", 0}); }
  void CannonsAvailable() { events.push_back({"CannonsAvailable", 0}); }
  void PathHasPhantomsThisWave(ShoutNpc npc, Engine::Vector3 /*gate*/) {
    events.push_back({"PathHasPhantomsThisWave", static_cast<int32_t>(npc)});
  }
};

}  // namespace MiniGames::TowerDefense
