#pragma once
// The two duels of the relay tests, made as their scenes would make them: the balloon duel (its
// screen, spawner with two to three templates per kind and three points per row, and the two
// player anchors) and the checkers duel (screen, the 8 × 4 board of cells one unit apart, both
// piece templates and the two stands). `RelayDuelStage` holds what both need around the client:
// a loading manager that routes replies, the avatar templates "22115" and "27400", the avatar
// def "10" and the post-duel manager, all put back when it ends.
#include <memory>
#include <string>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "core/LoadingManager.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/balloonpop/BalloonManager.h"
#include "minigames/balloonpop/PopNGameManager.h"
#include "minigames/balloonpop/PopNUIManager.h"
#include "minigames/checkers/CheckerManager.h"
#include "minigames/checkers/CheckersMinigameUIManager.h"
#include "minigames/checkers/GameBoard.h"
#include "engine/WidgetKit.h"
#include "minigames/framework/MiniGamePopupUIManager.h"
#include "minigames/framework/PostPVPManager.h"
#include "model/AvatarInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "actors/AvatarManager.h"

namespace RelayDuels {

inline Engine::GameObject* ActorTemplate(const std::string& id) {
  Engine::GameObject* go = Engine::GameObject::Create(id);
  go->AddComponent<Avatar_Network>();
  go->AddComponent<ActorMesh>();
  go->SetActive(false);
  return go;
}

// The registry knows `user`'s avatar `invId` (def "10").
inline void KnownAvatar(const std::string& user, int32_t invId) {
  auto owner = UserInfo::GetByUserName(user);
  if (!owner) owner = UserInfo::Create(user, UserNameStatus::Moderated);
  auto record = std::make_shared<AvatarInfo>(invId);
  record->setDefID("10");
  owner->AddAvatar(record);
}

class Stage {
 public:
  Stage() {
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    AvatarManager::SetActorTemplate("22115", ActorTemplate("22115"));
    AvatarManager::SetActorTemplate("27400", ActorTemplate("27400"));
    ItemDefs::Hooks().getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      if (kind != InventoryType::Avatar || id != "10") return nullptr;
      auto def = std::make_shared<AvatarDef>();
      def->defID = "10";
      return def;
    };
    PostPVPManager::SetInstance(&postPvp_);
  }
  ~Stage() {
    loading_->DeinitInternal();
    PostPVPManager::SetInstance(nullptr);
    ItemDefs::ResetHooks();
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

 private:
  LoadingManager* loading_ = nullptr;
  PostPVPManager postPvp_;
};

// The framework's popups with the rematch question and its waiting notice.
inline MiniGames::MiniGamePopupUIManager* MakePopups() {
  Engine::GameObject* root = Engine::GameObject::Create("popups");
  auto* popups = root->AddComponent<MiniGames::MiniGamePopupUIManager>();
  const auto make = [root](const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform(), false);
    go->SetActive(false);
    auto* popup = go->AddComponent<MiniGames::MiniGamePopup>();
    popup->message = go->AddComponent<Engine::UILabel>();
    return popup;
  };
  popups->popupAlertSimple = make("alert");
  popups->popupAlertChoiceRematch = make("rematch");
  popups->popupAlertWaitingForRematch = make("waiting");
  return popups;
}

// The balloon duel of mini-game "800" with rounds of `roundSeconds`, started (its start and
// `StartGame` run).
inline MiniGames::PopN::PopNGameManager* MakeBalloonDuel(int32_t roundSeconds = 60) {
  using namespace MiniGames::PopN;
  Engine::GameObject* go = Engine::GameObject::Create("popn");
  go->SetActive(false);
  auto* game = go->AddComponent<PopNGameManager>();
  game->miniGameID = "800";
  game->autoStartTime = 0.5f;
  game->gameRoundTime = roundSeconds;
  game->uiManager = Engine::GameObject::Create("popnUi")->AddComponent<PopNUIManager>();
  auto* spawner = Engine::GameObject::Create("balloons")->AddComponent<BalloonManager>();
  const auto balloon = [](BalloonType type) {
    Engine::GameObject* t = Engine::GameObject::Create("balloon");
    t->SetActive(false);
    t->AddComponent<BalloonMover>()->balloonType = type;
    return Engine::Ref<Engine::GameObject>(t);
  };
  spawner->yellowBalloons = {balloon(BalloonType::Yellow), balloon(BalloonType::Yellow)};
  spawner->purpleBalloons = {balloon(BalloonType::Purple), balloon(BalloonType::Purple), balloon(BalloonType::Purple)};
  spawner->negativeBalloons = {balloon(BalloonType::Negative)};
  spawner->positiveBalloons = {balloon(BalloonType::Positive), balloon(BalloonType::Positive)};
  for (auto* points : {&spawner->spawnPoints, &spawner->spawnPoints2, &spawner->spawnPointsBad, &spawner->spawnPointsBonus})
    for (int i = 0; i < 3; ++i) points->emplace_back(Engine::GameObject::Create("point")->transform());
  game->balloons = spawner;
  for (PopNGameManager::Player* side : {&game->player1, &game->player2})
    side->position = Engine::GameObject::Create("anchor")->transform();
  go->SetActive(true);
  game->MStart();
  game->StartGame();
  return game;
}

// The checkers duel of mini-game "900", started; "bob" (avatar 6) and the local user (avatar 5)
// are known to the registry.
inline MiniGames::PVPCheckers::CheckerManager* MakeCheckers() {
  using namespace MiniGames::PVPCheckers;
  KnownAvatar("bob", 6);
  KnownAvatar(UserInfo::Me::UserName(), 5);
  Engine::GameObject* go = Engine::GameObject::Create("checkers");
  go->SetActive(false);
  auto* game = go->AddComponent<CheckerManager>();
  game->miniGameID = "900";
  game->autoStartTime = 0.5f;
  game->uiManager = Engine::GameObject::Create("checkersUi")->AddComponent<CheckersMinigameUIManager>();
  auto* board = Engine::GameObject::Create("board")->AddComponent<GameBoard>();
  const auto piece = [](CheckerPiece::CheckerType type) {
    Engine::GameObject* t = Engine::GameObject::Create("piece");
    t->SetActive(false);
    auto* p = t->AddComponent<CheckerPiece>();
    p->checkerType = type;
    return Engine::Ref<CheckerPiece>(p);
  };
  board->alphaCoin = piece(CheckerPiece::CheckerType::LocalPlayer);
  board->phantomCoin = piece(CheckerPiece::CheckerType::NetworkPlayer);
  for (int i = 0; i < 32; ++i) {
    Engine::GameObject* cell = Engine::GameObject::Create("cell");
    cell->transform()->SetPosition({static_cast<float>(i % 4), 0, static_cast<float>(i / 4)});
    board->boardSquares.emplace_back(cell->AddComponent<GameBoardCell>());
  }
  game->gameBoard = board;
  for (CheckerManager::Player* side : {&game->player1, &game->player2})
    side->platformPosition = Engine::GameObject::Create("stand")->transform();
  go->SetActive(true);
  game->MStart();
  return game;
}

inline MiniGames::PVPCheckers::GameBoardCell* Cell(MiniGames::PVPCheckers::CheckerManager* game, int row, int col) {
  return game->gameBoard->boardSquares[static_cast<size_t>(row * 4 + col)].get();
}

}  // namespace RelayDuels
