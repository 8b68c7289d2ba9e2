/*
 * Turns a placed spot into a working entrance to a mini-game. AddSplash puts the component on the
 * spot and gives it the game id, Start builds the clickable child from that id, and a press goes
 * through BtnClicked_MiniGame to the loader. The id must be set before Start runs, because an
 * empty one ends it without an entrance.
 */
#include "minigames/framework/MiniGameSplash.h"

#include <vector>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/SharedUtils.h"
#include "world/DenAccessoryDataObject.h"
#include "world/InteractableSeam.h"

Engine::MemberTable MiniGameSplash::MakeMemberTable() {
  return Engine::MemberTableBuilder<MiniGameSplash>("MiniGameSplash")
      .Field("miniGameID", &MiniGameSplash::miniGameID)
      .Field("returnSpawnPoint", &MiniGameSplash::returnSpawnPoint)
      .Build();
}
KVRT_BUNDLE_COMPONENT(MiniGameSplash);

void MiniGameSplash::Start() {
  if (miniGameID.empty() || transform()->Find(miniGameID)) return;
  Engine::GameObject* entrance = Engine::GameObject::Create(miniGameID);
  entrance->transform()->SetParent(transform(), false);
  // The handler holds a Ref instead of a bare this and tests it on each press, so a press after
  // the splash is gone does nothing.
  const Engine::Ref<MiniGameSplash> self(this);
  entrance->AddComponent<Engine::UIButton>()->onClick.Add([self] {
    if (MiniGameSplash* splash = self.get()) splash->BtnClicked_MiniGame();
  });
}

void MiniGameSplash::BtnClicked_MiniGame() {
  DBG_LOG("#MiniGame# Entrance of " + miniGameID + " pressed");
  SharedUtils::LoadMiniGame(miniGameID, std::vector<std::string>{});
}

// --- the splash a placed accessory's social spot carries into a mini-game ---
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
