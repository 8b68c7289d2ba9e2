/*
 * Runs the adventure through events and delayed routines around three marks: in battle, dead and
 * loading. A phantom's attack leads to the arena or, with too few seeds, to a popup and then
 * death; a won battle comes back through ReturnFromBattleArena. Refused revives and final strikes
 * meet in DoPlayerDeath, whose routine clears the life's state and loads the hub again. Requests
 * leave through Send, and replies arrive at the handlers listed in MinigameMessageMethods. Each
 * routine holds the game by Ref and fetches it again after a wait, since the game may be gone by
 * then.
 */
#include "minigames/phantomadventure/PhDGame.h"

#include <utility>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/Audio.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "minigames/phantomadventure/BattleArena.h"
#include "minigames/phantomadventure/PhDDirectorFlag.h"
#include "minigames/phantomadventure/PhDEnemyPhantom.h"
#include "minigames/phantomadventure/PhDPhantomBlob.h"
#include "minigames/phantomadventure/PhDPresentation.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/MinigameXtHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"
#include "world/PlayerCamera.h"
#include "world/TravelingSalesman.h"

namespace MiniGames::PhD {

namespace {

constexpr const char* kPhDReviveEnabled = "83960";
constexpr const char* kPhDReviveCost = "83961";
constexpr const char* kPhDReviveMessage = "83962";
constexpr const char* kPhDReviveTitle = "83963";
constexpr const char* kPhDYes = "2550";
constexpr const char* kPhDNo = "2551";
constexpr const char* kPhDTooPoorMessage = "52702";
constexpr const char* kPhDTooPoorTitle = "52701";
constexpr const char* kPhDNeedSeedsPopup = "UI_Popup_NeedPaintseeds";
constexpr int32_t kPhDStrikesToDie = 3;
constexpr float kPhDRespawnDelay = 1.0f;
// Waited twice in a load, so a level takes about two seconds to become ready.
constexpr float kPhDLoadStepSeconds = 1.0f;
constexpr float kPhDGameCameraDepth = -5;

std::string PhDName(const PhDEnemyPhantom* enemy) {
  return enemy && enemy->gameObject() ? enemy->gameObject()->name() : std::string("none");
}

}  // namespace

Engine::MemberTable SalesmanWorldSpawns::MakeMemberTable() {
  using S = SalesmanWorldSpawns;
  return Engine::MemberTableBuilder<S>("MiniGames.PhD.SalesmanWorldSpawns")
      .Field("parent", &S::parent)
      .Field("levelDefID", &S::levelDefID)
      .Build();
}

Engine::MemberTable PhDGame::MakeMemberTable() {
  using G = PhDGame;
  return Engine::MemberTableBuilder<G>("MiniGames.PhD.PhDGame")
      .Base<::MiniGameBase>()
      .Field("_uiManager", &G::_uiManager)
      .Field("_postProcessingController", &G::_postProcessingController)
      .Field("_directorFlag", &G::_directorFlag)
      .Field("battleArena", &G::battleArena)
      .Field("_vardunSpawn", &G::_vardunSpawn)
      .Field("_travelingSalesmanParent", &G::_travelingSalesmanParent)
      .Field("_travelingSalesmanLevelDefID", &G::_travelingSalesmanLevelDefID)
      .Field("salesmanTravelerSpawns", &G::salesmanTravelerSpawns)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PhDGame);

// Copies only what the scene sets. The listener mark and the token describe registrations of the
// other object; copied, they would make this one's destructor remove listeners it never added.
PhDGame::PhDGame(const PhDGame& other)
    : MiniGames::MiniGameBase<PhDGame, PhDData>(other),
      _uiManager(other._uiManager),
      _postProcessingController(other._postProcessingController),
      _directorFlag(other._directorFlag),
      battleArena(other.battleArena),
      _vardunSpawn(other._vardunSpawn),
      _travelingSalesmanParent(other._travelingSalesmanParent),
      _travelingSalesmanLevelDefID(other._travelingSalesmanLevelDefID),
      salesmanTravelerSpawns(other.salesmanTravelerSpawns) {}

// Covers a game that goes without MOnDestroy or ExitGame. Both of those clear their mark, so
// nothing is removed twice.
PhDGame::~PhDGame() {
  if (listeningNewDay_) CoreMessageManager::RemoveListener("NewDay", this, &PhDGame::OnNewDay);
  if (PhDDirectorFlag* flag = _directorFlag.get(); flag && directorToken_) flag->OnDirectorFlagSet.Remove(directorToken_);
}

PhDUI* PhDGame::UIManager() const { return _uiManager.get(); }
PhDDirectorFlag* PhDGame::DirectorFlag() const { return _directorFlag.get(); }

void PhDGame::SetKillCount(int32_t count) {
  // An unchanged count stays silent, so a respawn after a life without kills raises nothing. A
  // reset from 4 kills gives the listeners 0 and -4.
  if (count == _killCount) return;
  const int32_t change = count - _killCount;
  _killCount = count;
  OnKillCountUpdated.Invoke(count, change);
}

void PhDGame::SetPlayerStrikes(int32_t strikes) {
  if (strikes == _playerStrikes) return;
  _playerStrikes = strikes;
  OnPlayerStrikesUpdated.Invoke(strikes);
}

// --- life cycle ---

void PhDGame::MStart() {
  MiniGames::MiniGameBase<PhDGame, PhDData>::MStart();
  // The salesmen may not exist yet when the game starts, so a routine waits for them.
  StartCoroutine(WaitForSalesmen(Engine::Ref<PhDGame>(this)));
  // The mark keeps a repeated MStart from adding a second listener.
  if (!listeningNewDay_) CoreMessageManager::AddListener("NewDay", this, &PhDGame::OnNewDay);
  listeningNewDay_ = true;
}

void PhDGame::MOnDestroy() {
  if (listeningNewDay_) CoreMessageManager::RemoveListener("NewDay", this, &PhDGame::OnNewDay);
  listeningNewDay_ = false;
  ::MiniGameBase::MOnDestroy();
}

void PhDGame::MUpdate() {
  ::MiniGameBase::MUpdate();
  const bool open = BlockingWindowOpen();
  if (open != _windowOpenLastFrame) {
    // Stored before the event, which carries no value: listeners read the new state from
    // FactWindowOpen.
    _windowOpenLastFrame = open;
    OnFactWindowOpenedOrClose.Invoke();
  }
  // Other code may raise the volume during a load, so it is pushed back to 0 each frame until the
  // load ends.
  if (_loadingLevel && Engine::AudioListener::volume() > 0) Engine::AudioListener::SetVolume(0);
}

bool PhDGame::BlockingWindowOpen() const {
  return FeatureWindows::FactWindowOpen() || KVRTWindowManager::GetWindow("UI_Popup_OK") != nullptr ||
         KVRTWindowManager::GetWindow("UI_Popup_YesNo") != nullptr || FeatureWindows::ShopOpen();
}

void PhDGame::StartGame() {
  // A token other than 0 means the game already listens, so a second start adds no second
  // listener.
  if (PhDDirectorFlag* flag = _directorFlag.get(); flag && !directorToken_)
    directorToken_ = flag->OnDirectorFlagSet.Add(this, &PhDGame::OnDirectorFlagSet);
  if (PlayerCamera* camera = PlayerCamera::instance())
    if (Engine::Camera* engineCamera = camera->CachedCamera()) {
      // Kept for ExitGame, which puts this depth back on the same camera.
      _savedPlayerCameraDepth = engineCamera->depth;
      engineCamera->depth = kPhDGameCameraDepth;
    }
  StartLevelLoad(kHubLevelDefId, false);
  PhDAudio::PlayPhantomDimensionMusic();
}

void PhDGame::ExitGame() {
  if (PhDDirectorFlag* flag = _directorFlag.get(); flag && directorToken_) flag->OnDirectorFlagSet.Remove(directorToken_);
  // Set back to 0 so the destructor does not remove the listener again and a later StartGame can
  // add it anew.
  directorToken_ = 0;
  if (PlayerCamera* camera = PlayerCamera::instance())
    if (Engine::Camera* engineCamera = camera->CachedCamera()) engineCamera->depth = _savedPlayerCameraDepth;
  ::MiniGameBase::ExitGame();
}

void PhDGame::OnDirectorFlagSet(bool playing) { SetMoverState(!playing); }

// --- salesmen ---

Engine::Routine PhDGame::WaitForSalesmen(Engine::Ref<PhDGame> self) {
  std::vector<Engine::Ref<TravelingSalesman>> found;
  // Searches again after each yield until at least one salesman exists. The first search that
  // finds some fixes the list, so a salesman created later is not placed.
  while (self && found.empty()) {
    for (TravelingSalesman* salesman : Engine::FindObjectsOfType<TravelingSalesman>()) found.emplace_back(salesman);
    if (found.empty()) co_yield nullptr;
  }
  while (self) {
    bool ready = true;
    // A salesman destroyed during the wait counts as ready; otherwise it would hold up the others
    // for good. Its empty Ref is dropped below.
    for (const auto& salesman : found) ready = ready && (!salesman || salesman->isSetup);
    if (ready) break;
    co_yield nullptr;
  }
  // The loop above also ends when the game itself is gone, and then there is nothing to place.
  if (!self) co_return;
  std::vector<TravelingSalesman*> live;
  for (const auto& salesman : found)
    if (salesman) live.push_back(salesman.get());
  self->PlaceSalesmen(live);
}

void PhDGame::PlaceSalesmen(const std::vector<TravelingSalesman*>& salesmen) {
  for (TravelingSalesman* salesman : salesmen) {
    const std::string defId = salesman->DefID();
    Engine::GameObject* object = salesman->travelingSalesmanObject.get();
    if (defId == kVardunSalesmanDefId) {
      salesmanVardun = salesman;
      // Only the parent is set here; the local position and rotation are not reset as they are for
      // the other salesman.
      if (object && _travelingSalesmanParent) object->transform()->SetParent(_travelingSalesmanParent.get());
    } else if (defId == kTravelerSalesmanDefId) {
      salesmanTraveler = salesman;
      const Engine::RandomState saved = Engine::Random::state();
      // Must be set before the seed is asked for, because RandomSeedFromDayOfYear reads it: day
      // 100 gives seed 700.
      _dayOfYear = CoreDateUtils::Now().DayOfYear();
      Engine::Random::InitState(static_cast<uint32_t>(RandomSeedFromDayOfYear()));
      const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(salesmanTravelerSpawns.size()));
      Engine::Random::SetState(saved);
      // Catches an empty spawn list, for which no index is valid. The generator's state is already
      // back by then, and the remaining salesmen are still handled.
      if (index < 0 || index >= static_cast<int32_t>(salesmanTravelerSpawns.size())) {
        Dbg::LogError("PhD: no place for the travelling salesman (" + Invariant::ToString(index) + " of " +
                      Invariant::ToString(static_cast<int32_t>(salesmanTravelerSpawns.size())) + ")");
        continue;
      }
      Engine::Transform* parent = salesmanTravelerSpawns[static_cast<size_t>(index)].parent.get();
      if (object && parent) {
        object->transform()->SetParent(parent);
        // A zero local pose puts the salesman exactly on the spawn point, whatever its pose was
        // before.
        object->transform()->SetLocalPositionAndRotation({}, Engine::Quaternion::identity());
      }
    }
  }
}

// --- server messages ---

std::vector<::MiniGameBase::MessageMethod> PhDGame::MinigameMessageMethods() {
  using Handler = void (PhDGame::*)(const Fields&);
  struct MessageRoute {
    const char* cmd;
    const char* name;
    Handler handler;
  };
  // A new server message needs a row here. The offline replies are looked up in the same rows, so
  // both kinds reach the same handler.
  const MessageRoute table[] = {
      {"harvest", "OnHarvest", &PhDGame::OnHarvest},
      {"prizeSpin", "OnPrizeSpin", &PhDGame::OnPrizeSpin},
      {"prizeShow", "OnPrizeShow", &PhDGame::OnPrizeShow},
      {"spendCoins", "OnSpendCoins", &PhDGame::OnSpendCoins},
      {"kick", "OnServerKick", &PhDGame::OnServerKick},
      {"mGame", "OnMinigameChallenge", &PhDGame::OnMinigameChallenge},
  };
  std::vector<MessageMethod> methods;
  for (const MessageRoute& route : table) {
    // Copied out of the row because the table ends with this method while the lambda lives on. The
    // lambda also holds this, so the routes must not be called after the game is destroyed.
    const Handler handler = route.handler;
    methods.push_back({route.name, {{route.cmd}}, [this, handler](const Fields& list) { (this->*handler)(list); }});
  }
  return methods;
}

void PhDGame::Send(std::vector<std::string> fields) { MinigameXtHandler::SendMessage(miniGameID, fields); }

void PhDGame::HandleStartMessage(const Fields& list) {
  ::MiniGameBase::HandleStartMessage(list);
  // Every active level is first marked harvestable, then the reply marks the exceptions. The other
  // order would wipe out the harvested trees.
  for (const std::string& id : _miniGameData.activeLevelDefIds) _paintSeedTreeStates[id] = true;
  int32_t harvested = 0;
  // A reply with no element 2 leaves the count at 0, so all active levels stay harvestable.
  if (list.size() > 2 && !Invariant::TryParseInt32(list[2], harvested))
    Dbg::LogError("PhD: the start reply's harvested tree count \"" + list[2] + "\" is no number");
  for (int32_t i = 0; i < harvested; ++i) {
    // The ids follow the count: with "2" at element 2 they are read from elements 3 and 4. A count
    // of 3 with only those two applies both, then logs and stops.
    const size_t at = static_cast<size_t>(i) + 3;
    if (at >= list.size()) {
      Dbg::LogError("PhD: the start reply names " + Invariant::ToString(harvested) + " harvested trees but holds " +
                    Invariant::ToString(i));
      break;
    }
    _paintSeedTreeStates[list[at]] = false;
  }
  // Raised after the whole reply is applied, even when it was short, so listeners never see a
  // half-filled map.
  OnTreeStatesInitialized.Invoke();
}

void PhDGame::OnHarvest(const Fields& list) {
  if (list.size() < 4) return Dbg::LogError("PhD: a harvest reply without its level");
  // Changed before the event, so a listener that asks CheckTreeHarvestable gets false.
  _paintSeedTreeStates[list[3]] = false;
  OnTreeHarvested.Invoke(list[3]);
}

void PhDGame::OnPrizeSpin(const Fields& list) {
  if (PhDPhantomBlob* blob = phantomBlobPrizeWheel.get()) blob->OnPrizeSpinResults(list);
}

void PhDGame::OnPrizeShow(const Fields&) {}

void PhDGame::OnSpendCoins(const Fields& list) {
  if (list.size() > 3 && list[3] == "1") {
    _playerIsDead = false;
    reviveUsed = true;
    // Gives one strike back: a death at three strikes resumes at two. One more strike reaches the
    // limit again, and with reviveUsed set it kills without another offer.
    SetPlayerStrikes(_playerStrikes - 1);
    Dbg::Log("#PhD# Revived with " + Invariant::ToString(_playerStrikes) + " strikes");
    // The revive resumes the tapping in the arena; no new battle is started and OnBattleStarted is
    // not raised again.
    if (BattleArena* arena = battleArena.get()) arena->StartTapSequence();
    return;
  }
  DoPlayerDeath();
}

void PhDGame::OnServerKick(const Fields&) { ExitGame(); }

void PhDGame::OnMinigameChallenge(const Fields& list) {
  // Missing pictures become empty strings, so a short reply takes the path that shows the
  // challenge.
  const std::string top = list.size() > 3 ? list[3] : std::string();
  const std::string bottom = list.size() > 4 ? list[4] : std::string();
  if (top == "1" && bottom == "1") {
    // With no challenge to solve, the old one is cleared and the blob eats at once.
    if (PhDUI* ui = UIManager()) ui->ClearPhlobChallenge();
    if (PhDPhantomBlob* blob = phantomBlobPrizeWheel.get()) blob->DoEatRoutine();
    return;
  }
  ShowMinigame(top, bottom);
}

void PhDGame::SpoofMiniGameMessageForFakeServer(const Fields& list) {
  // Offline the made-up replies are delivered as the server's would be; online the server answers.
  if (list.size() < 3 || !NetworkManager::IsFakeServerMode()) return;
  // The command is at element 2, as in the start of a real reply, and is compared with each
  // route's first attribute.
  for (const MessageMethod& method : MinigameMessageMethods())
    if (!method.attributes.empty() && method.attributes[0].cmd == list[2]) method.handler(list);
}

void PhDGame::OnNewDay(Message&) {
  // No tree event is raised; the new state shows when CheckTreeHarvestable is next asked. Levels
  // that only the start reply named are reset too.
  for (auto& [level, harvestable] : _paintSeedTreeStates) harvestable = true;
}

// --- battles, strikes and death ---

void PhDGame::DoPhantomAttack(PhDEnemyPhantom* enemy) {
  if (_loadingLevel) return;
  // Three seeds are the least that open a battle; with two or fewer the popup below comes instead.
  if (UserInfo::Me::PaintSeeds > 2) return GoToBattleArena(enemy);
  // Counts as a battle although the arena is not used, so CanDoCombat refuses other phantoms while
  // the popup is open.
  _isInBattle = true;
  OnBattleStarted.Invoke(enemy);
  Dbg::Log("#PhD# Too few paint seeds to fight " + PhDName(enemy));
  KVRTWindowManager::OpenWindow(kPhDNeedSeedsPopup, [self = Engine::Ref<PhDGame>(this),
                                                     phantom = Engine::Ref<PhDEnemyPhantom>(enemy)](KVRTWindow* window) {
    PhDGame* game = self.get();
    if (!game) return;
    if (!window) {
      Dbg::LogError(std::string("PhD: ") + kPhDNeedSeedsPopup + " did not open");
      // Handled like a closed popup. Without this the battle mark would stay set and CanDoCombat
      // would keep refusing.
      return game->OnNeedSapphiresClosed(phantom);
    }
    // The listener needs its own token to remove itself, but Add returns the token only after the
    // lambda is built. The shared value lets the lambda read what is filled in afterwards.
    auto token = std::make_shared<uint64_t>(0);
    *token = window->OnCloseEvent.Add([self, phantom, token](KVRTWindow* closed) {
      if (closed) closed->OnCloseEvent.Remove(*token);
      if (PhDGame* g = self.get()) g->OnNeedSapphiresClosed(phantom);
    });
  });
}

void PhDGame::OnNeedSapphiresClosed(Engine::Ref<PhDEnemyPhantom> enemy) {
  // Cleared before the event, which reports the battle as not won; the death that follows then
  // sets the mark that blocks combat.
  _isInBattle = false;
  OnBattleEnded.Invoke(enemy.get(), false);
  DoPlayerDeath();
}

void PhDGame::GoToBattleArena(PhDEnemyPhantom* enemy) {
  _isInBattle = true;
  // Movement stays locked until ReturnFromBattleArena or the respawn gives it back.
  SetMoverState(false);
  OnBattleStarted.Invoke(enemy);
  Dbg::Log("#PhD# Battle against " + PhDName(enemy) + " with " + Invariant::ToString(UserInfo::Me::PaintSeeds) +
           " paint seeds");
  if (BattleArena* arena = battleArena.get()) arena->StartBattleSequence(enemy);
  PhDAudio::PlayBattleMusic();
}

// The path of a won battle only. After a death RespawnAfterDeath clears the battle mark instead.
// OnBattleEnded comes before the count goes up, so its listeners still read the old kill count.
void PhDGame::ReturnFromBattleArena(PhDEnemyPhantom* enemy) {
  PhDAudio::PlayPhantomDimensionMusic();
  _isInBattle = false;
  SetMoverState(true);
  OnBattleEnded.Invoke(enemy, true);
  IncreaseKillCount();
  Dbg::Log("#PhD# Battle won against " + PhDName(enemy) + ", kill count " + Invariant::ToString(_killCount));
}

int32_t PhDGame::GetHitReward(TapResult result, int32_t phantomLevel) const {
  int32_t base = 0;
  switch (result) {
    case TapResult::Ok: base = _miniGameData.okBaseValue; break;
    case TapResult::Good: base = _miniGameData.goodBaseValue; break;
    case TapResult::Great: base = _miniGameData.greatBaseValue; break;
    case TapResult::Perfect: base = _miniGameData.perfectBaseValue; break;
    case TapResult::Failure: base = 0; break;
  }
  // Level 1 pays the base value, and each further level adds the same share of it. With the
  // defaults, a Good hit at level 3 gives 4 * (1 + 0.5 * 2) = 8.
  const float reward = static_cast<float>(base) *
                       (1.0f + _miniGameData.multiplierIncreasePerLevel * static_cast<float>(phantomLevel - 1));
  // The fraction is cut off, not rounded: an Ok hit at level 2 is 3 * 1.5 = 4.5 and pays 4.
  return static_cast<int32_t>(reward);
}

int32_t PhDGame::GetKillReward(int32_t phantomLevel) const {
  // With the defaults level 1 pays 5 and level 3 pays 5 + 10 * 2 = 25.
  return _miniGameData.killBonusBase + _miniGameData.killBonusIncreasePerLevel * (phantomLevel - 1);
}

void PhDGame::AddStrikes(int32_t count) {
  if (count == 0) return;
  SetPlayerStrikes(_playerStrikes + count);
}

void PhDGame::IncreaseKillCount() { SetKillCount(_killCount + 1); }

void PhDGame::CheckAndHandlePlayerDeath() {
  const int32_t cost = GlobalChartData::GetIntWithDefID(kPhDReviveCost, 0);
  if (!reviveUsed && GlobalChartData::GetBoolWithDefID(kPhDReviveEnabled, false)) {
    if (_playerStrikes < kPhDStrikesToDie) return;
    // Set while the question is still open, so no phantom can be fought meanwhile. OnPlayerDied
    // waits until the revive is refused or cannot be paid.
    _playerIsDead = true;
    KVRTWindowManager::QueuePopupYesNo(
        LocalizationChartData::Format(kPhDReviveMessage, {FormatArg(cost)}), LocalizationChartData::Get(kPhDReviveTitle),
        [self = Engine::Ref<PhDGame>(this)](const std::string& pressed) {
          if (PhDGame* game = self.get()) game->OnReviveAnswer(pressed);
        },
        LocalizationChartData::Get(kPhDYes), LocalizationChartData::Get(kPhDNo));
    return;
  }
  // Reached when the revive is switched off or already used in this life: the third strike kills
  // without a question.
  if (_playerStrikes >= kPhDStrikesToDie) DoPlayerDeath();
}

void PhDGame::OnReviveAnswer(const std::string& pressed) {
  // Any answer but the yes button counts as a refusal.
  if (pressed != "btn_yes") return DoPlayerDeath();
  const int32_t cost = GlobalChartData::GetIntWithDefID(kPhDReviveCost, 0);
  // Only asks the server. The player stays marked dead until OnSpendCoins either revives or kills.
  if (UserInfo::Me::CanAfford(CurrencyType::PhantomCoins, cost)) return Send({"spendCoins"});
  KVRTWindowManager::QueuePopupOK(LocalizationChartData::Get(kPhDTooPoorMessage), LocalizationChartData::Get(kPhDTooPoorTitle),
                                  [self = Engine::Ref<PhDGame>(this)](const std::string&) {
                                    if (PhDGame* game = self.get()) game->DoPlayerDeath();
                                  });
}

void PhDGame::DoPlayerDeath() {
  _playerIsDead = true;
  OnPlayerDied.Invoke();
  Dbg::Log("#PhD# The player died with " + Invariant::ToString(_playerStrikes) + " strikes and " +
           Invariant::ToString(_killCount) + " kills");
  // Strikes and kills are cleared only after the routine's delay, so listeners of OnPlayerDied can
  // still read the values of the ended life.
  StartCoroutine(RespawnAfterDeath(Engine::Ref<PhDGame>(this)));
}

Engine::Routine PhDGame::RespawnAfterDeath(Engine::Ref<PhDGame> self) {
  co_yield Engine::WaitForSeconds{kPhDRespawnDelay};
  PhDGame* game = self.get();
  if (!game) co_return;
  PhDAudio::PlayPhantomDimensionMusic();
  // The setters are used rather than the fields, so listeners are told about the reset.
  game->SetPlayerStrikes(0);
  game->SetKillCount(0);
  game->_playerIsDead = false;
  game->_isInBattle = false;
  // Each new life may be offered a revive again.
  game->reviveUsed = false;
  game->SetMoverState(true);
  game->Send({"reset"});
  if (BattleArena* arena = game->battleArena.get()) arena->ResetArena();
  Dbg::Log("#PhD# Respawn in the hub");
  // The marks and the arena are already reset here, so the hub loads with a fresh life. The load
  // then locks movement once more for its second step.
  game->StartLevelLoad(kHubLevelDefId, true);
}

void PhDGame::AwardCoins(int32_t seedsUsed, int32_t coinsEarned) {
  Send({"spend", Invariant::ToString(seedsUsed), Invariant::ToString(coinsEarned)});
}

void PhDGame::SetupBattleArena() {
  if (BattleArena* arena = battleArena.get()) arena->Setup();
}

void PhDGame::SetMoverState(bool canMove) {
  // An avatar set in localPlayer comes first; the avatar singleton is used only when it is empty.
  Avatar_Local* avatar = localPlayer ? localPlayer.get() : Avatar_Local::instance();
  Actor_Mover_World* mover = avatar ? avatar->Mover() : nullptr;
  if (!mover) return;
  // The exit transition state serves as the standstill for cut-scenes and battles.
  mover->SetState(canMove ? ActorMoverState::MoveInWorld : ActorMoverState::WorldExitTransitionNoSync);
}

// --- trees, blobs and levels ---

bool PhDGame::CheckTreeHarvestable(const std::string& levelDefId) const {
  const auto it = _paintSeedTreeStates.find(levelDefId);
  // A level missing from the map counts as not harvestable, which also holds for all levels before
  // the start reply.
  return it != _paintSeedTreeStates.end() && it->second;
}

void PhDGame::HarvestTree(const std::string& levelDefId) {
  // The tree's state is left alone here. OnHarvest changes it when the reply comes, so
  // CheckTreeHarvestable still says true until then.
  Send({"harvest", levelDefId});
  if (NetworkManager::IsFakeServerMode())
    if (PhDUI* ui = UIManager()) ui->AddSeeds(_miniGameData.seedsPerTree);
}

void PhDGame::CheckForMinigame() { Send({"mGameChk"}); }

void PhDGame::ShowMinigame(const std::string& top, const std::string& bottom) {
  if (PhDUI* ui = UIManager())
    ui->ShowMinigame(top, bottom, [self = Engine::Ref<PhDGame>(this)](float value) {
      if (PhDGame* game = self.get()) game->OnMinigameSubmit(value);
    });
}

void PhDGame::OnMinigameSubmit(float value) { Send({"mGame", Invariant::ToString(value)}); }

void PhDGame::SpinWheel() {
  if (UserInfo::Me::PaintSeeds <= 0) return;
  Send({"prizeSpin"});
  // Started online too, where SpoofMiniGameMessageForFakeServer returns without delivering
  // anything.
  StartCoroutine(SpoofAfter(Engine::Ref<PhDGame>(this), Engine::Random::Range(0.5f, 5.0f), "prizeSpin"));
}

void PhDGame::ShowPrize() {
  Send({"prizeShow"});
  // Only element 2 is looked at when the route is chosen; the two before it fill the places a real
  // reply has.
  SpoofMiniGameMessageForFakeServer({"mm", "", "prizeShow"});
}

// The command is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
Engine::Routine PhDGame::SpoofAfter(Engine::Ref<PhDGame> self, float seconds, std::string subCommand) {
  co_yield Engine::WaitForSeconds{seconds};
  if (PhDGame* game = self.get()) game->SpoofMiniGameMessageForFakeServer({"mm", "", subCommand});
}

void PhDGame::LoadLevel(const std::string& levelDefId, bool hasDied) { StartLevelLoad(levelDefId, hasDied); }

void PhDGame::StartLevelLoad(const std::string& levelDefId, bool hasDied) {
  // Must come before the current level is overwritten. The first load leaves the previous level
  // empty, and a death in the hub makes both the hub.
  _previousLevelDefId = _currentLevelDefId;
  _currentLevelDefId = levelDefId;
  StartCoroutine(LoadLevelAdditiveRoutine(Engine::Ref<PhDGame>(this), levelDefId, _vardunSpawn, hasDied));
}

Engine::Routine PhDGame::LoadLevelAdditiveRoutine(Engine::Ref<PhDGame> self, std::string levelDefId,
                                                  Engine::Ref<Engine::Transform> /*spawn*/, bool hasDied) {
  PhDGame* game = self.get();
  if (!game) co_return;
  game->levelLoads.emplace_back(levelDefId, hasDied);
  // While this is set, DoPhantomAttack ignores attacks and MUpdate holds the volume at 0.
  game->_loadingLevel = true;
  Engine::AudioListener::SetVolume(0);
  Dbg::Log("#PhD# Loading level " + levelDefId + (hasDied ? " after a death" : ""));
  if (PhDUI* ui = game->UIManager()) ui->OpenLoadingScreen();
  co_yield Engine::WaitForSeconds{kPhDLoadStepSeconds};
  if (!(game = self.get())) co_return;
  // Done before the loading screen closes, so the player does not see the arena being set up.
  game->SetupBattleArena();
  if (PhDUI* ui = game->UIManager()) ui->CloseLoadingScreen();
  Avatar_Local* avatar = Avatar_Local::instance();
  // Holds the avatar in place for the second step, until SetMoverState below frees it.
  if (Actor_Mover_World* mover = avatar ? avatar->Mover() : nullptr) mover->SetState(ActorMoverState::Initializing);
  co_yield Engine::WaitForSeconds{kPhDLoadStepSeconds};
  if (!(game = self.get())) co_return;
  game->SetMoverState(true);
  if (PhDDirectorFlag* flag = game->DirectorFlag())
    if (flag->gameObject()) flag->gameObject()->SetActive(false);
  // With the mark cleared MUpdate stops muting, so the volume set next stays.
  game->_loadingLevel = false;
  Engine::AudioListener::SetVolume(1);
  Dbg::Log("#PhD# Level " + levelDefId + " ready");
}

}  // namespace MiniGames::PhD
