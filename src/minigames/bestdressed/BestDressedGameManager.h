#pragma once
// The fashion contest's manager and helpers, least form: the running contest (`instance`), its
// pets edition flag, the avatar actor and record dressed for it, the flag that waits for that
// avatar's accessories, and how often it was asked to close (`closes`) or to show its
// done-dressing confirmation (`confirmations`). No contest is played, scored or shown.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Object.h"

class ActorBase;
class AvatarInfo;

namespace MiniGames::BestDressed {

class BestDressedGameManager {
 public:
  static BestDressedGameManager* instance() { return instance_; }
  static void SetInstance(BestDressedGameManager* manager) { instance_ = manager; }

  bool petsEdition = false;
  Engine::Ref<ActorBase> bestDressedAvatar;
  std::shared_ptr<AvatarInfo> bestDressedAvatarInfo;
  bool checkForFinishedBuildingAccessories = false;
  int32_t closes = 0;
  int32_t confirmations = 0;
  // Asks the player to confirm leaving the contest.
  void Close() { ++closes; }
  // The done-dressing confirmation of the contest's UI.
  void ShowDressedYourBestConfirmation() { ++confirmations; }

 private:
  inline static BestDressedGameManager* instance_ = nullptr;
};

struct BestDressedUtils {
  static bool IsBestDressedPetsEdition() {
    const BestDressedGameManager* manager = BestDressedGameManager::instance();
    return manager && manager->petsEdition;
  }
  static std::string GetBestDressedMinigameId() { return IsBestDressedPetsEdition() ? "65428" : "21903"; }
};

}  // namespace MiniGames::BestDressed
