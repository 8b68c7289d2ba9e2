// The splash a placed accessory's social spot carries into a mini-game.
#include "world/InteractableSeam.h"

#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "minigames/framework/MiniGameSplash.h"
#include "world/DenAccessoryDataObject.h"

// A picture-book spot has no splash of its own yet: it is logged and stays a plain spot.
void InteractableSeam::AddSplash(Engine::GameObject& spot, DenAccessoryCustomLogic logic, const std::string& minigameRef) {
  if (logic == DenAccessoryCustomLogic::MINIGAME) {
    auto* splash = spot.AddComponent<MiniGameSplash>();
    splash->miniGameID = minigameRef;
    splash->returnSpawnPoint = nullptr;
  } else if (logic == DenAccessoryCustomLogic::EBOOK) {
    Dbg::LogWarning("No picture-book splash for " + spot.name());
  }
}
