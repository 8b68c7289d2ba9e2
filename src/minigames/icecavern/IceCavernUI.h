#pragma once
// The ice cavern's HUD, least form: the counts it was told to show (candy, waves, the parts
// label refreshes), the notifications with their colours, the start-wave instructions, the
// results, the waiting panel and the starts of the turbo cooldown, in call order. Nothing is
// drawn; the cooldown never completes by itself.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"

namespace MiniGames::IceCavern {

class IceCavernUI : public ManagedBehaviour {
  KVRT_TYPE(IceCavernUI, ManagedBehaviour, "MiniGames.IceCavern.IceCavernUI")
  KVRT_MEMBERS(IceCavernUI)

 public:
  struct Notification {
    std::string text;
    Engine::Color color;
  };
  struct Results {
    int32_t candy = 0;
    int32_t waves = 0;
  };

  IceCavernUI() = default;
  IceCavernUI(const IceCavernUI& other) = default;

  void UpdateCandyCount(int32_t candy) { candyCount = candy; }
  void UpdateCurrentRound(int32_t round) { currentRound = round; }
  void UpdatePartsLeft() { ++partsLabelUpdates; }
  void ShowNotification(const std::string& text, Engine::Color color) { notifications.push_back({text, color}); }
  void ShowStartWaveInstructions() { ++startWaveInstructions; }
  void ShowResults(int32_t candy, int32_t waves) { results.push_back({candy, waves}); }
  void ShowWaitingForPlayers(bool show) { waitingForPlayers = show; }
  void TurboCD() { ++turboCooldowns; }

  // Recorded.
  int32_t candyCount = -1;
  int32_t currentRound = -1;
  int32_t partsLabelUpdates = 0;
  std::vector<Notification> notifications;
  int32_t startWaveInstructions = 0;
  std::vector<Results> results;
  bool waitingForPlayers = false;
  int32_t turboCooldowns = 0;
};

}  // namespace MiniGames::IceCavern
