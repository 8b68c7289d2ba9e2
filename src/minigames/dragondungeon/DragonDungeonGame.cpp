/*
 * Runs the client's side of one dungeon game: server messages come in through `Read`, which hands
 * the payload to a handler, and the player's choices go out through `Send`. Handlers record units,
 * reports and flags, tell the UI or queue a state; the "ts" message then ticks the state machine,
 * whose enter callback opens windows or starts the turn playback. `_players` and `_enemies` hold
 * the units by slot. Coroutines that spawn enemies and slide the backdrop look the game up again
 * after a wait. `StartGame` must run first, since handlers skip their state steps while `_state`
 * is empty.
 */
#include "minigames/dragondungeon/DragonDungeonGame.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/BundleTypes.h"
#include "engine/JsonUtility.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/dragondungeon/DDAnimationManager.h"
#include "minigames/dragondungeon/DDFXManager.h"
#include "minigames/dragondungeon/DDPhantomAnimationContainer.h"
#include "minigames/dragondungeon/DDTigerBoss.h"
#include "minigames/dragondungeon/DDUnitPlatform.h"
#include "minigames/dragondungeon/DragonDungeonAudio.h"
#include "minigames/dragondungeon/DragonDungeonTurnPlayback.h"
#include "minigames/dragondungeon/DragonDungeonUI.h"
#include "minigames/dragondungeon/DungeonMap.h"
#include "minigames/dragondungeon/WorldDungeonMap.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/XtMessage.h"
#include "net/replies/avatar/AvatarGetMessage.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/MinigameXtHandler.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"
#include "util/scene/Billboard.h"
#include "actors/AvatarManager.h"

namespace MiniGames::DragonDungeon {

namespace {

constexpr const char* kDungeonBattleAvatar = "89803";
constexpr const char* kDungeonMapPawn = "45832";
constexpr float kDungeonPlayerTurn = 125;
constexpr float kDungeonCloneTurn = 235;
constexpr float kDungeonSpawnStep = 0.75f;
constexpr float kDungeonBackdropSeconds = 1;
constexpr float kDungeonTreasureNoticeStep = 0.2f;
// The highest code `DungeonReadStatus` lets through. A status added to `DDStatus` after
// `Lifesteal` has to be named here, or messages carrying it are rejected.
constexpr int32_t kDungeonLastStatus = static_cast<int32_t>(DDStatus::Lifesteal);
// Party slots run from 0 to 3; the handlers that read a new member's slot throw for any other
// number.
constexpr int32_t kDungeonPartySize = 4;

// A slot no unit holds, or an index outside the list it names.
class DungeonInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Gives null for a slot nobody holds, for callers that can go on without the unit. The pointer is
// borrowed: the table keeps ownership, and erasing the entry may end the unit.
template <class T>
T* DungeonUnitAt(const std::map<int32_t, std::shared_ptr<T>>& table, int32_t slot) {
  const auto found = table.find(slot);
  return found == table.end() ? nullptr : found->second.get();
}

// The strict counterpart of `DungeonUnitAt`, for messages that make no sense without the unit: the
// throw leaves the handler and is logged in `Read`. The returned shared pointer keeps the unit
// alive even if the table drops it meanwhile.
template <class T>
std::shared_ptr<T> DungeonRequire(const std::map<int32_t, std::shared_ptr<T>>& table, int32_t slot,
                                  const char* side) {
  const auto found = table.find(slot);
  if (found == table.end()) throw DungeonInputError(std::string("no ") + side + " holds slot " + std::to_string(slot));
  return found->second;
}

// The upper end is checked before the conversion, so a status read here is a named one: 14 passes,
// 15 throws, and -1 becomes `Taunt`.
DDStatus DungeonReadStatus(XtReader& reader) {
  const int32_t code = reader.ReadInt();
  if (code > kDungeonLastStatus) throw DungeonInputError("status " + std::to_string(code) + " is no status");
  return StatusFromWire(code);
}

// Replaces a value only where the key is already present. A record without the attribute is left
// without it.
void DungeonSwapAttribute(AvatarInfo& record, const char* key, const char* value) {
  if (const auto found = record.Attributes.find(key); found != record.Attributes.end()) found->second = value;
}

// Serves platform lists and the phantom templates alike. Null comes back for a slot outside the
// list and also for an entry whose reference is empty, so callers test the result in both cases.
template <class T>
T* DungeonPlatform(const std::vector<Engine::Ref<T>>& list, int32_t slot) {
  return slot >= 0 && static_cast<size_t>(slot) < list.size() ? list[static_cast<size_t>(slot)].get() : nullptr;
}

// The dungeon's actors (battle avatars, clones, the map pawn) show no name bar.
ActorBase* DungeonWithoutNameBar(ActorBase* actor) {
  if (actor) actor->usesActorUINamebar = false;
  return actor;
}

// The world's billboards face the dungeon's active camera while a dungeon game exists.
[[maybe_unused]] const bool kDungeonBillboardSeam = [] {
  // Runs once during static initialization, before any game exists. That works because both
  // functions ask for the instance at each call instead of keeping one.
  Billboard::Environment& env = Billboard::Env();
  env.dungeonRunning = [] { return DragonDungeonGame::instance() != nullptr; };
  env.dungeonCamera = []() -> Engine::Camera* {
    const DragonDungeonGame* game = DragonDungeonGame::instance();
    return game ? game->GetActiveCamera() : nullptr;
  };
  return true;
}();

}  // namespace

Engine::MemberTable DragonDungeonGame::MakeMemberTable() {
  return Engine::MemberTableBuilder<DragonDungeonGame>("MiniGames.DragonDungeon.DragonDungeonGame")
      .Base<::MiniGameBase>()
      .Field("UI", &DragonDungeonGame::UI)
      .Field("WorldMap", &DragonDungeonGame::WorldMap)
      .Field("fxManager", &DragonDungeonGame::fxManager)
      .Field("shopGroup", &DragonDungeonGame::shopGroup)
      .Field("AllyTeamSpawns", &DragonDungeonGame::AllyTeamSpawns)
      .Field("PhantomTeamSpawns", &DragonDungeonGame::PhantomTeamSpawns)
      .Field("BossTeamSpawns", &DragonDungeonGame::BossTeamSpawns)
      .Field("FinalBossTeamSpawns", &DragonDungeonGame::FinalBossTeamSpawns)
      .Field("PhantomTemplates", &DragonDungeonGame::PhantomTemplates)
      .Field("GroupBossPlatform", &DragonDungeonGame::GroupBossPlatform)
      .Field("GroupFinalBossPlatform", &DragonDungeonGame::GroupFinalBossPlatform)
      .Field("GroupWavePlatform", &DragonDungeonGame::GroupWavePlatform)
      .Field("BossController", &DragonDungeonGame::BossController)
      .Field("BattleFieldGroup", &DragonDungeonGame::BattleFieldGroup)
      .Field("StageCount", &DragonDungeonGame::StageCount)
      .Field("xOffset", &DragonDungeonGame::xOffset)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DragonDungeonGame);

DragonDungeonGame::DragonDungeonGame() = default;

// Copies the scene set-up only. Members not listed here start from their defaults, among them the
// units, the timer and `_state`, whose callbacks are bound to `this`: a copied state machine would
// call back into the game it was copied from.
DragonDungeonGame::DragonDungeonGame(const DragonDungeonGame& other)
    : MiniGameBase(other),
      UI(other.UI),
      WorldMap(other.WorldMap),
      fxManager(other.fxManager),
      shopGroup(other.shopGroup),
      AllyTeamSpawns(other.AllyTeamSpawns),
      PhantomTeamSpawns(other.PhantomTeamSpawns),
      BossTeamSpawns(other.BossTeamSpawns),
      FinalBossTeamSpawns(other.FinalBossTeamSpawns),
      PhantomTemplates(other.PhantomTemplates),
      GroupBossPlatform(other.GroupBossPlatform),
      GroupFinalBossPlatform(other.GroupFinalBossPlatform),
      GroupWavePlatform(other.GroupWavePlatform),
      BossController(other.BossController),
      BattleFieldGroup(other.BattleFieldGroup),
      StageTransitionLerp(other.StageTransitionLerp),
      bodyCorruption(other.bodyCorruption),
      eyeCorruption(other.eyeCorruption),
      StageCount(other.StageCount),
      xOffset(other.xOffset) {}

DragonDungeonGame::~DragonDungeonGame() = default;

// --- messages ---

std::vector<::MiniGameBase::MessageMethod> DragonDungeonGame::MinigameMessageMethods() {
  // One row ties a message code to its method name and handler; a new message needs just a row
  // here and a handler that takes an `XtReader`.
  struct Code {
    const char* code;
    const char* method;
    Handler handler;
  };
  static const Code kCodes[] = {
      {"dr", "OnDungeonReady", &DragonDungeonGame::OnDungeonReady},
      {"ts", "OnTimerStart", &DragonDungeonGame::OnTimerStart},
      {"sc", "OnSelectClass", &DragonDungeonGame::OnSelectClass},
      {"sn", "OnSelectNode", &DragonDungeonGame::OnSelectNode},
      {"en", "OnEnterNode", &DragonDungeonGame::OnEnterNode},
      {"ne", "OnNewEncounter", &DragonDungeonGame::OnNewEncounter},
      {"ee", "OnEncounterEnd", &DragonDungeonGame::OnEncounterEnd},
      {"tst", "OnTurnStart", &DragonDungeonGame::OnTurnStart},
      {"sa", "OnSelectAction", &DragonDungeonGame::OnSelectAction},
      {"tr", "OnTurnReport", &DragonDungeonGame::OnTurnReport},
      {"st", "OnShowTreasure", &DragonDungeonGame::OnShowTreasure},
      {"pt", "OnPickTreasure", &DragonDungeonGame::OnPickTreasure},
      {"ge", "OnGameEnd", &DragonDungeonGame::OnGameEnd},
      {"dl", "OnPlayerLeave", &DragonDungeonGame::OnPlayerLeave},
      {"aj", "OnAiJoin", &DragonDungeonGame::OnAiJoin},
      {"al", "OnAiLeave", &DragonDungeonGame::OnAiLeave},
      {"se", "OnShowEchoes", &DragonDungeonGame::OnShowEchoes},
      {"eb", "OnEchoBoss", &DragonDungeonGame::OnEchoBoss},
      {"fc", "OnFloorComplete", &DragonDungeonGame::OnFloorComplete},
  };
  std::vector<MessageMethod> methods;
  for (const Code& c : kCodes) {
    // Copied out of the row so that the lambda holds plain values. The code is a string literal,
    // so its pointer stays valid; `this` is captured raw, so the methods may be used only while
    // the game lives.
    const char* code = c.code;
    const Handler handler = c.handler;
    methods.push_back({c.method, {{code}}, [this, code, handler](const Fields& list) { Read(code, list, handler); }});
  }
  return methods;
}

// The one place where a bad payload is stopped. A handler throws at the first field it can't use,
// the error is logged with the reader's position, and the game goes on. What the handler did
// before the throw stays done, which is why several handlers read and check a whole list before
// they act on it.
void DragonDungeonGame::Read(const char* code, const Fields& list, Handler handler) {
  // The first three fields are not payload. A message of five fields gives the reader two; one of
  // three or fewer gives an empty reader, which suits handlers that read nothing, such as
  // `OnEncounterEnd`. Logged positions count from the fourth field.
  XtReader reader(Fields(list.size() > 3 ? list.begin() + 3 : list.end(), list.end()));
  try {
    (this->*handler)(reader);
  } catch (const DungeonInputError& e) {
    Dbg::LogError(std::string("Dragon dungeon \"") + code + "\" stopped at payload field " +
                  std::to_string(reader.CursorIndex()) + ": " + e.what());
  } catch (const Invariant::FormatError& e) {
    Dbg::LogError(std::string("Dragon dungeon \"") + code + "\" stopped at payload field " +
                  std::to_string(reader.CursorIndex()) + ": " + e.what());
  } catch (const Invariant::OverflowError& e) {
    Dbg::LogError(std::string("Dragon dungeon \"") + code + "\" stopped at payload field " +
                  std::to_string(reader.CursorIndex()) + ": " + e.what());
  } catch (const XtReadError& e) {
    Dbg::LogError(std::string("Dragon dungeon \"") + code + "\" stopped at payload field " +
                  std::to_string(reader.CursorIndex()) + ": " + e.what());
  }
}

void DragonDungeonGame::Send(std::vector<std::string> data) { MinigameXtHandler::SendMessage(MinigameIdWithGameMode(), data); }

// --- life cycle ---

void DragonDungeonGame::HandleStartMessage(const Fields& list) {
  // `list[2]` is the mode id that `IsEchoesGameMode` compares. On a dev connection, "1" in
  // `list[3]` announces a tuning override: the fields from `list[4]` on are pieces of one JSON
  // text.
  MiniGameBase::HandleStartMessage(list);
  // Stored before the return below, because the mode matters on every connection and the override
  // only on dev.
  if (list.size() > 2) _minigameModeDefId = list[2];
  const NetworkManager* network = NetworkManager::instance();
  if (!network || !network->IsDev() || list.size() < 4 || list[3] != "1") return;
  std::string json;
  // Joined with nothing between the pieces, so the JSON must be complete without the separators
  // that split it.
  for (size_t i = 4; i < list.size(); ++i) json += list[i];
  // Writes over the existing record, so keys absent from the override keep the values they had. It
  // has to come before `StartGame`, which copies the actions and builds the class window from this
  // record.
  if (!Engine::JsonUtility::FromJsonOverwrite(json, DragonDungeonData::StaticMembers(), &_miniGameData))
    Dbg::LogError("Dragon dungeon: the start reply's tuning override is no JSON object");
}

// Both conditions count: with the echoes mode id but a connection that is neither dev nor stage,
// the game follows the normal map flow. Without a network manager the answer is false.
bool DragonDungeonGame::IsEchoesGameMode() const {
  const NetworkManager* network = NetworkManager::instance();
  return _minigameModeDefId == kEchoesModeId && network && (network->IsDev() || network->IsStage());
}

void DragonDungeonGame::StartGame() {
  // Order matters here: the UI is set up before it is given classes and icons, the action table is
  // filled before messages look actions up, and the ready message goes out last.
  MiniGameBase::StartGame();
  DragonDungeonTurnPlayback::played.clear();
  ShowShop(false);
  if (DragonDungeonUI* ui = UI.get()) {
    ui->Setup(this);
    ui->CreateClassSelect(GameData().Classes);
  }
  // Clearing the table invalidates action pointers handed out by `ActionById`, such as those in
  // `localPlayerActions`.
  _actionById.clear();
  // The key is the action's place in the list, so the id 0 in a message means `Actions[0]`. The
  // table holds copies: a later change to the tuning record does not reach it.
  for (size_t i = 0; i < GameData().Actions.size(); ++i) _actionById[static_cast<int32_t>(i)] = GameData().Actions[i];
  if (DragonDungeonUI* ui = UI.get()) {
    ui->ActionSelectEvent.Add(this, &DragonDungeonGame::SelectAction);
    ui->TargetSelectEvent.Add(this, &DragonDungeonGame::SelectTarget);
    ui->SetUnitIcons(AllyTeamSpawns, true);
    ui->SetUnitIcons(PhantomTeamSpawns, false);
  }
  // The state machine keeps the address of `TempEchoLayout`, not a copy, so the tuning record has
  // to outlive it. The callbacks reach this game through `this`, and the mode is asked anew at
  // each tick.
  _state.emplace(
      &_miniGameData.TempEchoLayout, [this] { return IsEchoesGameMode(); },
      [this](GameState state) { OnStateLeave(state); }, [this](GameState state) { OnStateEnter(state); });
  _anim = std::make_unique<DDAnimationManager>(this);
  _frozenAction = ActionData{};
  _frozenAction.target = static_cast<int32_t>(ActionData::TargetType::Self);
  _frozenAction.type = ActionData::kFrozenType;
  // Last, so that the state machine and the animation manager exist by the time the server
  // answers.
  SendReady();
}

// Only counts down for display. Reaching 0 changes no state; that waits for the next "ts" message.
void DragonDungeonGame::MUpdate() {
  MiniGameBase::MUpdate();
  // A maximum of 0 or less means no countdown has started, and it would also be the divisor below.
  if (!_state || _currentTimerMax <= 0) return;
  // Held at 0, so a late server message shows an empty timer and not a negative one. With 4.2 of
  // 10 seconds left the UI gets the whole number 5 and the fraction 0.42.
  _timer = std::max(0.0f, _timer - Engine::Time::deltaTime());
  if (DragonDungeonUI* ui = UI.get())
    ui->SetTimer(static_cast<int32_t>(std::ceil(_timer)), _timer / static_cast<float>(_currentTimerMax));
}

// Undoes what `StartGame` and `BringInPlayer` registered with `this`; a listener left behind would
// be called on a destroyed game. This comes before the base class tears down its part.
void DragonDungeonGame::MOnDestroy() {
  StopAvatarRequests();
  if (DragonDungeonUI* ui = UI.get()) {
    ui->ActionSelectEvent.Remove(this, &DragonDungeonGame::SelectAction);
    ui->TargetSelectEvent.Remove(this, &DragonDungeonGame::SelectTarget);
  }
  MiniGameBase::MOnDestroy();
}

// --- states ---

void DragonDungeonGame::ShowShop(bool shown) {
  if (Engine::GameObject* shop = shopGroup.get()) shop->SetActive(shown);
}

void DragonDungeonGame::HideBarsShowShop() {
  if (DragonDungeonUI* ui = UI.get()) ui->SetAllHpBarState(false, false);
  ShowShop(true);
}

// Shows the transition window and leaves the rest to its callback, which runs when the window is
// done. Shop, skip message and backdrop therefore wait until the transition has played. Without a
// UI or a state machine nothing happens.
void DragonDungeonGame::EchoTransition(GameState state) {
  DragonDungeonUI* ui = UI.get();
  if (!ui || !_state) return;
  // The callback can outlive the game, so it holds a reference and tests it instead of capturing
  // `this`.
  Engine::Ref<DragonDungeonGame> self(this);
  ui->OpenEchoTransitionWindow(_state->CurrentFloorProgress(), [self, state] {
    DragonDungeonGame* game = self.get();
    if (!game) return;
    DBG_LOG("!P Transition Finished");
    if (state == GameState::Treasure || state == GameState::SelectEcho) game->HideBarsShowShop();
    // Asks for the state at the end of the transition, not the one it was opened for, since a tick
    // may have moved on meanwhile. In the echoes mode this is where the skip for a new encounter
    // is sent; otherwise `SpawnEnemies` sends it.
    if (game->_state && game->_state->State() == GameState::NewEncounter) game->SendSkip();
    game->UpdateBackdrop();
  });
}

// Called by the state machine on each tick, also when the state stays the same, so each case has
// to bear being run again. `Start`, `Miniboss` and `FinalBoss` fall to the default and show
// nothing.
void DragonDungeonGame::OnStateEnter(GameState state) {
  DragonDungeonUI* ui = UI.get();
  switch (state) {
    case GameState::SelectClass:
      if (ui) ui->OpenClassWindow();
      break;
    case GameState::NewEncounter:
      if (ui) ui->CloseAllWindows();
      // In the normal mode the backdrop and the skip are handled by `OnNewEncounter` and
      // `SpawnEnemies`, so no transition is needed here.
      if (IsEchoesGameMode()) EchoTransition(state);
      break;
    case GameState::SelectAction:
      if (ui) ui->OpenActionWindow();
      break;
    case GameState::SelectNode:
      if (ui) {
        // Bars and windows are cleared before the map is shown, so that neither stays over it.
        ui->SetAllHpBarState(false, false);
        ui->CloseAllWindows();
      }
      if (WorldDungeonMap* map = WorldMap.get()) map->SetVisible(true);
      break;
    case GameState::Treasure:
      if (IsEchoesGameMode())
        EchoTransition(state);
      else
        HideBarsShowShop();
      break;
    case GameState::PlayerActions:
      // The targets shown belong to the choices of the round that is about to be played, so they
      // go before the playback starts.
      if (ui) ui->ClearHealthBarTargets();
      StartPlayback();
      break;
    case GameState::EnemyActions:
      StartPlayback();
      break;
    case GameState::SelectEcho:
    case GameState::FloorComplete:
      EchoTransition(state);
      break;
    default:
      break;
  }
}

// Takes back what `HideBarsShowShop` showed. It also runs on a tick that stays in the state; the
// enter callback that follows then shows the shop again.
void DragonDungeonGame::OnStateLeave(GameState state) {
  if (state == GameState::Treasure || state == GameState::SelectEcho) ShowShop(false);
}

void DragonDungeonGame::StartPlayback() {
  // Set before the routine is started, so the flag already holds when its first step runs. Each
  // playback gets a number one higher than the last, which tells a newer playback from an older
  // one.
  _playbackRunning = true;
  StartCoroutine(DragonDungeonTurnPlayback::TurnCinematic(Engine::Ref<DragonDungeonGame>(this), ++_playbackSerial));
}

// --- choices ---

void DragonDungeonGame::SelectClass(int32_t classIndex) { Send({"sc", std::to_string(classIndex)}); }

// The second half of a choice: the action was picked before and is kept in `_selectedAction`, and
// only now do both go to the server in one message.
void DragonDungeonGame::SelectTarget(int32_t targetIndex) {
  Send({"sa", std::to_string(_selectedAction), std::to_string(targetIndex)});
}

// Sends the treasure and the index of what it replaces. The local action list is not touched here;
// `OnReplaceActionSelected` does that.
void DragonDungeonGame::SendSelectTreasure(int32_t treasureIndex, int32_t replacementIndex) {
  Send({"pt", std::to_string(treasureIndex), std::to_string(replacementIndex)});
}

void DragonDungeonGame::SendSelectEcho(int32_t echoIndex, int32_t replacementIndex) {
  Send({"pe", std::to_string(echoIndex), std::to_string(replacementIndex)});
}

void DragonDungeonGame::SendNodeVote(int32_t col) { Send({"sn", std::to_string(col)}); }

// The old action is erased first, so an unknown new id leaves the slot empty and not on the old
// action. `OnTurnStart` fills an empty slot from the server's list.
void DragonDungeonGame::OnReplaceActionSelected(int32_t newActionIndex, int32_t indexToReplace) {
  localPlayerActions.erase(indexToReplace);
  if (const ActionData* action = ActionById(newActionIndex)) localPlayerActions[indexToReplace] = action;
}

// Null when the slot has no action, for instance before the first "tst" message has filled the
// list.
const ActionData* DragonDungeonGame::SelectedLocalAction() const {
  const auto found = localPlayerActions.find(_selectedAction);
  return found == localPlayerActions.end() ? nullptr : found->second;
}

void DragonDungeonGame::TriggerTurnAnims() {
  if (_anim) _anim->DoActionAnimations();
}

// --- look-ups ---

const ActionData* DragonDungeonGame::ActionById(int32_t id) const {
  // A negative id finds nothing, so the frozen action never comes from here; `OnTurnReport`
  // chooses it itself. The pointer stays valid until `StartGame` clears the table.
  const auto found = _actionById.find(id);
  return found == _actionById.end() ? nullptr : &found->second;
}

DDFXManager* DragonDungeonGame::FXManager() const { return fxManager.get(); }

DragonDungeonPlayerData* DragonDungeonGame::GetPlayerOrNull(int32_t id) const { return DungeonUnitAt(_players, id); }

DragonDungeonEnemyData* DragonDungeonGame::GetEnemyOrNull(int32_t id) const { return DungeonUnitAt(_enemies, id); }

// A slot nobody holds counts as not alive, so callers need no separate test for a missing unit.
bool DragonDungeonGame::IsPlayerAlive(int32_t id) const {
  const DragonDungeonPlayerData* player = GetPlayerOrNull(id);
  return player && player->currentHp > 0;
}

bool DragonDungeonGame::IsEnemyAlive(int32_t id) const {
  const DragonDungeonEnemyData* enemy = GetEnemyOrNull(id);
  return enemy && enemy->currentHp > 0;
}

// Gives the lowest free slot: with 0, 1 and 3 taken the answer is 2. A full party gives -1.
int32_t DragonDungeonGame::GetNextEmptyPlayerSlot() const {
  if (_players.size() >= kDungeonPartySize) return -1;
  for (int32_t slot = 0; slot < kDungeonPartySize; ++slot)
    if (!_players.contains(slot)) return slot;
  return -1;
}

// A status without an entry is logged and counts as negative, so a short `StatusData` list shows
// up in the log and does not stop the game.
bool DragonDungeonGame::IsStatusPositive(DDStatus status) const {
  const StatusData* entry = GameData().StatusAt(status);
  if (!entry) {
    Dbg::LogError("Dragon dungeon: status " + std::to_string(static_cast<int32_t>(status)) + " outside StatusData (" +
                  std::to_string(GameData().StatusData.size()) + " entries)");
    return false;
  }
  return entry->isPositive;
}

// The unit's runtime type picks the list: enemies are placed by `unitId`, players by `pid`. Null
// comes back for a null unit and for a slot outside the chosen list.
DDUnitPlatform* DragonDungeonGame::GetSpawnPosition(const DragonDungeonUnit* unit) const {
  if (const auto* enemy = dynamic_cast<const DragonDungeonEnemyData*>(unit))
    return DungeonPlatform(IsBossLevel() ? FinalBossTeamSpawns : PhantomTeamSpawns, enemy->unitId);
  if (const auto* player = dynamic_cast<const DragonDungeonPlayerData*>(unit))
    return DungeonPlatform(AllyTeamSpawns, player->pid);
  return nullptr;
}

// The map's camera wins while it is active and enabled; otherwise the UI decides. May be null, and
// the billboard hook passes that null on.
Engine::Camera* DragonDungeonGame::GetActiveCamera() const {
  if (const WorldDungeonMap* map = WorldMap.get())
    if (Engine::Camera* cam = map->MapCamera(); cam && cam->isActiveAndEnabled()) return cam;
  if (const DragonDungeonUI* ui = UI.get()) return ui->GetActiveCamera();
  return nullptr;
}

// --- the party and the floor ---

void DragonDungeonGame::OnDungeonReady(XtReader& reader) {
  // The payload holds the players (user id, slot, name, health), then the map's size, then its
  // nodes. Players are only collected while reading and are brought in after the last node, so a
  // broken payload creates no avatars or health bars.
  const int32_t count = reader.ReadInt();
  std::vector<std::shared_ptr<DragonDungeonPlayerData>> listed;
  for (int32_t i = 0; i < count; ++i) {
    auto player = std::make_shared<DragonDungeonPlayerData>();
    player->userId = reader.ReadInt();
    player->pid = reader.ReadInt();
    if (player->pid < 0 || player->pid >= kDungeonPartySize)
      throw DungeonInputError("player slot " + std::to_string(player->pid) + " outside the party");
    player->userName = reader.ReadString();
    player->displayName = player->userName;
    const int32_t hp = reader.ReadInt();
    // The message carries one health number, used as both maximum and current: everyone starts
    // full.
    player->InitHp(hp, hp);
    if (player->userId == DragonDungeonPlayerData::LocalUserId()) _localPlayerId = player->pid;
    listed.push_back(std::move(player));
  }
  const int32_t width = reader.ReadInt();
  const int32_t height = reader.ReadInt();
  auto map = std::make_shared<DungeonMap>(width, height);
  // `_map` and the world map share this one object: `OnEnterNode` looks rooms up in it, and the
  // world map receives it below once all nodes are in.
  _map = map;
  const int32_t nodes = reader.ReadInt();
  for (int32_t i = 0; i < nodes; ++i) {
    const int32_t row = reader.ReadInt();
    const int32_t col = reader.ReadInt();
    const int32_t kind = reader.ReadInt();
    // Each node ends with a list of its own length, so the count has to be read before the
    // entries; a wrong count would shift every field after it.
    const int32_t nextCount = reader.ReadInt();
    std::vector<int32_t> next;
    for (int32_t k = 0; k < nextCount; ++k) next.push_back(reader.ReadInt());
    map->AddNode(row, col, kind, std::move(next));
  }
  if (WorldDungeonMap* world = WorldMap.get()) world->Setup(this, map, UI.get());
  for (const auto& player : listed) BringInPlayer(player);
  if (DragonDungeonUI* ui = UI.get()) ui->OnAllPlayersReady();
}

// Gives the player a name, an avatar and a health bar. An avatar record already at hand is used at
// once; otherwise one is requested and `OnAvatarReply` creates the avatar later, so `avatar` can
// stay empty for a while after the player is in the table.
void DragonDungeonGame::BringInPlayer(const std::shared_ptr<DragonDungeonPlayerData>& player) {
  if (const std::shared_ptr<UserInfo> user = UserInfo::GetBySfsUserId(player->userId)) {
    player->userName = user->GetUserName(false);
    player->displayName = user->GetUserName(true);
    player->userInfo = user;
    player->avatarInfo = user->CurrentAvInfo;
  }
  if (player->avatarInfo && player->avatarInfo->HasData()) {
    CreateAvatar(player, player->avatarInfo, false);
  } else {
    // One listener serves all open requests, so it is added only for the first. It is in place,
    // and the request noted, before the message goes out, so the reply finds both.
    if (avatarRequests_.empty())
      CoreMessageManager::AddListener(NetworkEventID::OnAvatarGet, this, &DragonDungeonGame::OnAvatarReply);
    avatarRequests_.emplace_back(player->userName, player);
    AvatarXtHandler::RequestAvatarGet(player->userName, false);
  }
  _players[player->pid] = player;
  if (DragonDungeonUI* ui = UI.get()) ui->AddUnitHealthBar(true, player.get(), player->pid, true);
}

// Replies for other avatars arrive here as well, so the reply's tag is matched against the names
// still waiting. A reply without a record is ignored and its request stays open.
void DragonDungeonGame::OnAvatarReply(XtMessage& message) {
  const auto* reply = dynamic_cast<const AvatarGetMessage*>(&message);
  if (!reply || !reply->AvatarInfo) return;
  const std::string& owner = reply->GetTag();
  // Answered players are moved out first and handled after the list is settled, so the list does
  // not change under the loop. Two waiting entries with the same name are both answered.
  std::vector<std::shared_ptr<DragonDungeonPlayerData>> answered;
  std::erase_if(avatarRequests_, [&](const auto& request) {
    if (request.first != owner) return false;
    answered.push_back(request.second);
    return true;
  });
  // Keeps the rule that the listener is registered exactly while requests are open;
  // `BringInPlayer` relies on it when it adds one for an empty list.
  if (avatarRequests_.empty())
    CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarGet, this, &DragonDungeonGame::OnAvatarReply);
  for (const auto& player : answered) {
    player->avatarInfo = reply->AvatarInfo;
    if (!player->userInfo) player->userInfo = UserInfo::GetBySfsUserId(player->userId);
    CreateAvatar(player, reply->AvatarInfo, false);
  }
}

void DragonDungeonGame::StopAvatarRequests() {
  // With no open request no listener is registered, so there is nothing to remove.
  if (avatarRequests_.empty()) return;
  avatarRequests_.clear();
  CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarGet, this, &DragonDungeonGame::OnAvatarReply);
}

// Creates the battle avatar on the player's platform and, for the local player, a second avatar as
// the map's pawn. A slot without a platform is logged and gets neither, though the player stays in
// the game.
void DragonDungeonGame::CreateAvatar(const std::shared_ptr<DragonDungeonPlayerData>& player,
                                     const std::shared_ptr<AvatarInfo>& record, bool isAi) {
  const DDUnitPlatform* platform = DungeonPlatform(AllyTeamSpawns, player->pid);
  if (!platform) {
    Dbg::LogError("Dragon dungeon: no ally platform for slot " + std::to_string(player->pid) + " (" +
                  std::to_string(AllyTeamSpawns.size()) + " platforms)");
    return;
  }
  const Engine::Vector3 position = platform->transform()->position();
  // The turn is applied on top of the platform's own rotation, so a platform rotated in the scene
  // turns its avatar along.
  const Engine::Quaternion rotation = platform->transform()->rotation() * Engine::Quaternion::Euler(0, kDungeonPlayerTurn, 0);
  // The callback may run after the player has left the table, so it holds a weak pointer: it
  // neither keeps the player alive nor touches a dead one.
  std::weak_ptr<DragonDungeonPlayerData> weak = player;
  player->avatar = DungeonWithoutNameBar(AvatarManager::CreateAvatarNow(
      kDungeonBattleAvatar, record, position, rotation,
      [weak](ActorBase* actor) {
        if (const auto p = weak.lock(); p && actor && actor->Mesh()) p->unitAnimator = actor->Mesh()->MeshAnimator();
      },
      nullptr));
  // An AI member or another person's avatar needs no pawn; only the local player has one on the
  // map.
  if (isAi || !player->IsLocalPlayer()) return;
  Engine::Ref<WorldDungeonMap> map = WorldMap;
  DungeonWithoutNameBar(AvatarManager::CreateAvatarNow(
      kDungeonMapPawn, record, position, rotation,
      [map](ActorBase* actor) {
        if (WorldDungeonMap* world = map.get()) world->SetLocalPlayerPawnActor(actor);
      },
      nullptr));
}

// Battle avatars are created at a position and not under `BattleFieldGroup`, so moving the group
// does not carry them. `MoveBackdrop` calls this after each step to bring them back onto their
// platforms.
void DragonDungeonGame::PlaceAvatarsOnPlatforms() {
  for (const auto& [slot, player] : _players)
    if (ActorBase* avatar = player->avatar.get())
      if (const DDUnitPlatform* platform = DungeonPlatform(AllyTeamSpawns, slot))
        avatar->transform()->SetPosition(platform->transform()->position());
}

void DragonDungeonGame::OnTimerStart(XtReader& reader) {
  const int32_t seconds = reader.ReadInt();
  // Countdown and maximum are both set before the tick, so whatever the state callbacks open
  // already sees the new time. This is the only call of `TickState` in the game, which makes this
  // message the one that moves the phases.
  _timer = static_cast<float>(seconds);
  _currentTimerMax = seconds;
  if (_state) _state->TickState();
}

// The class decides the health, so the maximum and the current value are both replaced. The UI
// hears of the choice even when no player holds the slot.
void DragonDungeonGame::OnSelectClass(XtReader& reader) {
  const int32_t slot = reader.ReadInt();
  const int32_t hp = reader.ReadInt();
  const int32_t classIndex = reader.ReadInt();
  if (DragonDungeonPlayerData* player = GetPlayerOrNull(slot)) {
    player->classId = classIndex;
    player->InitHp(hp, hp);
    if (DragonDungeonUI* ui = UI.get()) ui->UpdateHealthBarForUnit(player);
  }
  if (DragonDungeonUI* ui = UI.get()) ui->OnPlayerSelectedClass(slot, classIndex);
}

void DragonDungeonGame::OnSelectNode(XtReader& reader) {
  const int32_t slot = reader.ReadInt();
  const int32_t col = reader.ReadInt();
  if (WorldDungeonMap* map = WorldMap.get()) map->OnVoteForNode(col, slot == _localPlayerId);
}

// Turns the room type of the entered node into the next state: 0, 1 and 4 lead to an encounter, 2
// to a treasure, and other types or an unknown node queue nothing. The state itself changes at the
// next tick.
void DragonDungeonGame::OnEnterNode(XtReader& reader) {
  const int32_t row = reader.ReadInt();
  const int32_t col = reader.ReadInt();
  const DungeonMap::DungeonNode* node = _map ? _map->GetNode(row, col) : nullptr;
  if (node && _state) {
    switch (node->roomType) {
      case 1:
        // The flag stays set until `OnEncounterEnd` clears it, so it covers the whole encounter
        // and not just its start.
        _nextEncounterMiniBoss = true;
        _state->QueueState(GameState::NewEncounter);
        break;
      case 4:
        _nextEncounterBoss = true;
        _state->QueueState(GameState::NewEncounter);
        break;
      case 0:
        _state->QueueState(GameState::NewEncounter);
        break;
      case 2:
        _state->QueueState(GameState::Treasure);
        break;
      default:
        break;
    }
  }
  // Counted for every entered node, treasure rooms included; `BackdropStage` uses the number to
  // choose how far the backdrop has moved.
  ++_encounterCount;
  if (DragonDungeonUI* ui = UI.get()) ui->UpdateProgressBar(_encounterCount);
  if (WorldDungeonMap* map = WorldMap.get()) {
    map->SetCurrentNode(row, col);
    map->DoZoom();
  }
}

// --- encounters ---

void DragonDungeonGame::OnNewEncounter(XtReader& reader) {
  // Reads and checks the whole wave before anything is spawned. If one enemy is bad the throw
  // comes before the coroutine starts, so the former enemies stay in place.
  const int32_t count = reader.ReadInt();
  // A mini-boss takes precedence over a boss, the same order `SpawnEnemies` uses to choose the
  // platform group. An enemy's place in the message is its slot in this list.
  const Platforms& platforms = IsMiniBossLevel() ? BossTeamSpawns : IsBossLevel() ? FinalBossTeamSpawns : PhantomTeamSpawns;
  std::vector<NewEnemy> enemies;
  for (int32_t i = 0; i < count; ++i) {
    NewEnemy entry;
    entry.prototype = reader.ReadInt();
    if (!GameData().EnemyAt(entry.prototype))
      throw DungeonInputError("enemy prototype " + std::to_string(entry.prototype) + " outside Enemies (" +
                              std::to_string(GameData().Enemies.size()) + " entries)");
    entry.maxHp = reader.ReadInt();
    entry.variant = reader.ReadInt();
    entry.corrupt = reader.ReadString() == "1";
    entry.copyId = reader.ReadInt();
    // A negative `copyId` means a phantom, which needs a template at the prototype's index. Other
    // values name the user whose avatar is copied, so no template is asked for.
    if (entry.copyId < 0 && !DungeonPlatform(PhantomTemplates, entry.prototype))
      throw DungeonInputError("enemy prototype " + std::to_string(entry.prototype) + " outside PhantomTemplates (" +
                              std::to_string(PhantomTemplates.size()) + " templates)");
    if (!DungeonPlatform(platforms, i))
      throw DungeonInputError("enemy slot " + std::to_string(i) + " outside the encounter's platforms (" +
                              std::to_string(platforms.size()) + " platforms)");
    enemies.push_back(entry);
  }
  StartCoroutine(SpawnEnemies(Engine::Ref<DragonDungeonGame>(this), std::move(enemies)));
  if (_state) _state->SetNewEncounterFlag();
  // In the echoes mode the backdrop moves later, from the callback in `EchoTransition`.
  if (!IsEchoesGameMode()) UpdateBackdrop();
  DragonDungeonAudio::StartSceneMusic();
}

// Works on a copy, so the player's own avatar record keeps its look. The attribute swaps change
// only what the record already has, and three of them apply only to the species tested for.
std::shared_ptr<AvatarInfo> DragonDungeonGame::CloneRecord(const AvatarInfo& copied) {
  std::shared_ptr<AvatarInfo> record = AvatarInfo::CopyOf(copied);
  record->ParseUpgradesText("");
  DungeonSwapAttribute(*record, "85706", "85707");
  if (record->IsDragon()) DungeonSwapAttribute(*record, "88400", "88459");
  if (record->IsJackalope()) DungeonSwapAttribute(*record, "94468", "94469");
  if (record->IsPhoenix()) DungeonSwapAttribute(*record, "97524", "97607");
  record->addUpgrade("89900");
  return record;
}

// The enemies are passed by value because a coroutine outlives the call that started it; a
// reference to the handler's list would dangle after the first wait.
Engine::Routine DragonDungeonGame::SpawnEnemies(Engine::Ref<DragonDungeonGame> game, std::vector<NewEnemy> enemies) {
  if (DragonDungeonGame* g = game.get()) {
    if (DragonDungeonUI* ui = g->UI.get())
      for (const auto& [slot, enemy] : g->_enemies) ui->RemoveHealthBar(enemy.get(), false);
    g->_enemies.clear();
    const bool mini = g->IsMiniBossLevel(), boss = g->IsBossLevel();
    if (Engine::GameObject* group = g->GroupBossPlatform.get()) group->SetActive(mini);
    // The three groups exclude each other: with both flags set only the mini-boss group shows, and
    // with neither only the wave group.
    if (Engine::GameObject* group = g->GroupFinalBossPlatform.get()) group->SetActive(!mini && boss);
    if (Engine::GameObject* group = g->GroupWavePlatform.get()) group->SetActive(!mini && !boss);
  }
  for (size_t i = 0; i < enemies.size(); ++i) {
    // Fetched again for each enemy, because the game may have been destroyed during the wait.
    DragonDungeonGame* g = game.get();
    if (!g) co_return;
    g->SpawnEnemy(enemies[i], static_cast<int32_t>(i));
    // The wait follows each enemy, the last one too: a wave of four appears at 0, 0.75, 1.5 and
    // 2.25 seconds, and the health bars are shown at 3 seconds.
    co_yield Engine::WaitForSeconds{kDungeonSpawnStep};
  }
  DragonDungeonGame* g = game.get();
  if (!g) co_return;
  if (DragonDungeonUI* ui = g->UI.get()) ui->SetAllHpBarState(true, true);
  // Tells the server that the spawning has been shown. In the echoes mode `EchoTransition` sends
  // the skip instead.
  if (!g->IsEchoesGameMode()) g->SendSkip();
}

// Builds one enemy in three steps: a model (phantom or player clone), its data, then animations
// and platform by the kind of encounter. An enemy whose model could not be made still enters the
// table with its health bar, so turn reports can find its slot.
void DragonDungeonGame::SpawnEnemy(const NewEnemy& entry, int32_t slot) {
  auto enemy = std::make_shared<DragonDungeonEnemyData>();
  Engine::Transform* parent = BattleFieldGroup.get();
  if (entry.copyId < 0) {
    if (const Engine::GameObject* phantom = DungeonPlatform(PhantomTemplates, entry.prototype))
      enemy->model = Engine::GameObject::Instantiate(*phantom, parent);
  } else if (const auto copied = std::find_if(_players.begin(), _players.end(),
                                              [&](const auto& p) { return p.second->userId == entry.copyId; });
             copied != _players.end() && copied->second->avatarInfo) {
    const std::shared_ptr<AvatarInfo> record = CloneRecord(*copied->second->avatarInfo);
    std::weak_ptr<DragonDungeonEnemyData> weak = enemy;
    ActorBase* clone = DungeonWithoutNameBar(AvatarManager::CreateAvatarNow(
        kDungeonBattleAvatar, record, parent,
        [weak](ActorBase* actor) {
          const auto e = weak.lock();
          if (!e || !actor || !actor->Mesh()) return;
          // A clone has an avatar's mesh and no phantom container, so one is added and given the
          // mesh's animator. From then on a clone is reached through `anims` like a phantom.
          auto* anims = actor->Mesh()->gameObject()->AddComponent<DDClonePhantomAnimationContainer>();
          anims->animator = actor->Mesh()->MeshAnimator();
          e->anims = anims;
        }));
    if (clone) {
      clone->transform()->SetRotation(Engine::Quaternion::Euler(0, kDungeonCloneTurn, 0));
      enemy->model = clone->gameObject();
    }
  }
  enemy->copyId = entry.copyId;
  enemy->prototypeId = entry.prototype;
  enemy->unitId = slot;
  enemy->InitHp(entry.maxHp, entry.maxHp);
  enemy->isCorrupt = entry.corrupt;
  const DDUnitPlatform* platform = nullptr;
  if (IsMiniBossLevel()) {
    if (DDTigerBoss* boss = BossController.get()) {
      // All legs of the mini-boss share the one animation container of the boss.
      enemy->anims = boss->animator;
      boss->ResetDeathMarkers();
      Engine::Ref<DDTigerBoss> bossRef(boss);
      // The callback holds a reference to the boss and tests it, as the boss object may be gone
      // when a leg dies. The leg's slot is what the boss records.
      enemy->OnUnitDie.Add([bossRef](DragonDungeonUnit* unit) {
        const auto* leg = dynamic_cast<const DragonDungeonEnemyData*>(unit);
        if (DDTigerBoss* b = bossRef.get(); b && leg) b->OnLegDie(leg->unitId);
      });
    }
    platform = DungeonPlatform(BossTeamSpawns, slot);
  } else {
    // Looks through the model for a container, inactive children included. If there is none, what
    // the clone's callback may have set is kept.
    if (Engine::GameObject* model = enemy->model.get())
      if (auto* anims = model->GetComponentInChildren<DDPhantomAnimationContainer>(true)) enemy->anims = anims;
    if (IsBossLevel()) {
      platform = DungeonPlatform(FinalBossTeamSpawns, slot);
    } else {
      // Corruption and variants are applied to ordinary waves only; in boss encounters the fields
      // are read but change no look.
      if (DDPhantomAnimationContainer* anims = enemy->anims.get()) {
        if (enemy->isCorrupt) anims->Corrupt(bodyCorruption.get(), eyeCorruption.get());
        if (entry.variant != 0) anims->SetVariant(entry.variant);
      }
      platform = DungeonPlatform(PhantomTeamSpawns, slot);
    }
  }
  if (Engine::GameObject* model = enemy->model.get(); model && platform)
    model->transform()->SetPosition(platform->transform()->position());
  // Entered in the table before the UI gets the raw pointer, so the table owns the unit for as
  // long as the bar refers to it.
  _enemies[slot] = enemy;
  if (DragonDungeonUI* ui = UI.get()) ui->AddUnitHealthBar(false, enemy.get(), slot, !IsBossLevel());
  DragonDungeonAudio::PlayCelebrateSfx(false);
}

int32_t DragonDungeonGame::BackdropStage() const {
  if (IsEchoesGameMode()) return Engine::Random::Range(1, StageCount - 1);
  if (GameData().RoundCount <= 0) return 0;  // no rounds: the first backdrop, not a division by 0
  // Divided as floats, since whole numbers would give 0 until the last round. With 10 rounds and 4
  // stages, encounter 3 gives 3 / 10 * 4 = 1.2, so stage 1; encounter 5 gives stage 2.
  return static_cast<int32_t>(std::floor(static_cast<float>(_encounterCount) / static_cast<float>(GameData().RoundCount) *
                                         static_cast<float>(StageCount)));
}

void DragonDungeonGame::UpdateBackdrop() {
  // Stages lie side by side along x: stage 2 with an `xOffset` of -20 puts the group at -40.
  const Engine::Vector3 target{static_cast<float>(BackdropStage() * xOffset), 0, 0};
  if (BattleFieldGroup) StartCoroutine(MoveBackdrop(Engine::Ref<DragonDungeonGame>(this), target));
}

// Slides the battlefield from where it stands now to the target along the curve
// `StageTransitionLerp`. The group and the game are tested again each frame, since either can be
// destroyed while the routine waits.
Engine::Routine DragonDungeonGame::MoveBackdrop(Engine::Ref<DragonDungeonGame> game, Engine::Vector3 target) {
  DragonDungeonGame* g = game.get();
  if (!g || !g->BattleFieldGroup) co_return;
  const Engine::Vector3 start = g->BattleFieldGroup->localPosition();
  float elapsed = 0;
  while (true) {
    g = game.get();
    if (!g || !g->BattleFieldGroup) co_return;
    // Tested before the time is added, so a frame that passes the end is still drawn, with the
    // clamped value 1. At 0.4 seconds a frame the steps are 0.4, 0.8 and 1.0, and the next pass
    // leaves the loop.
    if (elapsed / kDungeonBackdropSeconds > 1) break;
    elapsed += Engine::Time::deltaTime();
    const float t = g->StageTransitionLerp.Evaluate(std::clamp(elapsed / kDungeonBackdropSeconds, 0.0f, 1.0f));
    g->BattleFieldGroup->SetLocalPosition(start + (target - start) * t);
    g->PlaceAvatarsOnPlatforms();
    co_yield nullptr;
  }
  // Sets the exact target, because the curve need not end at 1. The avatars follow once more for
  // the same reason.
  g->BattleFieldGroup->SetLocalPosition(target);
  g->PlaceAvatarsOnPlatforms();
}

void DragonDungeonGame::OnEncounterEnd(XtReader& /*reader*/) {
  if (_state) {
    // Only queues the way on: the next floor step in the echoes mode, the node choice otherwise.
    // The battle state stays until the next tick.
    if (IsEchoesGameMode())
      _state->QueueProgressFloor();
    else
      _state->QueueState(GameState::SelectNode);
  }
  // From here on the game counts as an ordinary encounter again; left set, the flags would give
  // the next wave boss platforms.
  _nextEncounterBoss = _nextEncounterMiniBoss = false;
  if (Engine::GameObject* group = GroupBossPlatform.get()) group->SetActive(false);
  if (Engine::GameObject* group = GroupWavePlatform.get()) group->SetActive(true);
}

// --- the round ---

void DragonDungeonGame::OnTurnStart(XtReader& reader) {
  // Lists the local player's actions in slot order, each with its id and cooldown. The slot is the
  // position in the message and is not sent.
  const int32_t count = reader.ReadInt();
  for (int32_t slot = 0; slot < count; ++slot) {
    const int32_t id = reader.ReadInt();
    const ActionData* action = ActionById(id);
    if (!action)
      throw DungeonInputError("action " + std::to_string(id) + " outside Actions (" + std::to_string(_actionById.size()) +
                              " entries)");
    const int32_t cooldown = reader.ReadInt();
    // Fills empty slots only. An action already in the slot, such as one set by
    // `OnReplaceActionSelected`, is kept; the display is given the server's action and cooldown
    // every time.
    if (!localPlayerActions.contains(slot)) localPlayerActions[slot] = action;
    if (DragonDungeonUI* ui = UI.get()) ui->UpdateActionDisplays(id, slot, cooldown, action);
  }
}

// Shows whom a party member aims at. Nothing is played or changed in the units yet; the result of
// the choice comes with the turn report.
void DragonDungeonGame::OnSelectAction(XtReader& reader) {
  const int32_t slot = reader.ReadInt();
  const std::shared_ptr<DragonDungeonPlayerData> source = DungeonRequire(_players, slot, "player");
  const int32_t id = reader.ReadInt();
  const ActionData* action = ActionById(id);
  if (!action)
    throw DungeonInputError("action " + std::to_string(id) + " outside Actions (" + std::to_string(_actionById.size()) +
                            " entries)");
  const int32_t targetSlot = reader.ReadInt();
  // The action alone decides which table the target slot refers to: `target` 1 or 2 means the
  // party, anything else the enemies. Slot 0 therefore exists on both sides, and using the wrong
  // table would mark the wrong unit.
  const bool ally = action->target == 1 || action->target == 2;
  const DragonDungeonUnit* target = ally ? static_cast<const DragonDungeonUnit*>(DungeonRequire(_players, targetSlot, "player").get())
                                         : DungeonRequire(_enemies, targetSlot, "enemy").get();
  if (DragonDungeonUI* ui = UI.get()) ui->SetHealthBarTarget(*source, target, *action);
}

// Turns the message into `_latestTurn` and `_latestStatusTurn` and plays nothing itself; the
// playback starts when a tick enters `PlayerActions` or `EnemyActions`. One flag at the start
// gives the acting side for the whole message.
void DragonDungeonGame::OnTurnReport(XtReader& reader) {
  _latestTurn.clear();
  const bool playerTurn = reader.ReadString() == "1";
  const int32_t count = reader.ReadInt();
  const auto unitOf = [&](bool fromPlayers, int32_t slot) -> std::shared_ptr<DragonDungeonUnit> {
    if (fromPlayers) return DungeonRequire(_players, slot, "player");
    return DungeonRequire(_enemies, slot, "enemy");
  };
  for (int32_t i = 0; i < count; ++i) {
    DragonDungeonTurnReport report;
    report.isPlayerTurn = playerTurn;
    report.sourceId = reader.ReadInt();
    report.sourceUnit = unitOf(playerTurn, report.sourceId);
    report.targetId = reader.ReadInt();
    report.actionId = reader.ReadInt();
    // A negative id is a frozen unit's lost turn. The report points at the game's own
    // `_frozenAction`, so later code needs no test for a missing action.
    report.action = report.actionId < 0 ? &_frozenAction : ActionById(report.actionId);
    if (!report.action)
      throw DungeonInputError("action " + std::to_string(report.actionId) + " outside Actions (" +
                              std::to_string(_actionById.size()) + " entries)");
    const bool ally = report.action->target == 1 || report.action->target == 2;
    // The target's side is relative to the acting side. A player's hostile action looks among the
    // enemies; an enemy's hostile action has `ally` false, so `!ally` picks the players. An enemy
    // healing its own side has `ally` true and gets the enemies.
    report.targetUnit = unitOf(playerTurn ? ally : !ally, report.targetId);
    report.deltaHp = reader.ReadInt();
    report.statusApplied = DungeonReadStatus(reader);
    report.statusDuration = reader.ReadInt();
    report.statusData = reader.ReadFloat();
    const int32_t received = reader.ReadInt();
    // The three lists grow together, so the same index in each describes one received status.
    // Reading one field too few here would shift the rest of the message.
    for (int32_t r = 0; r < received; ++r) {
      report.receivedStatuses.push_back(DungeonReadStatus(reader));
      report.receivedStatusDurations.push_back(reader.ReadInt());
      report.receivedStatusData.push_back(reader.ReadFloat());
    }
    _latestTurn.push_back(std::move(report));
    // Set only when the message holds at least one report; an empty turn leaves the former side in
    // place.
    if (i == 0) _isPlayerTurn = playerTurn;
  }
  // The second list holds health changes from statuses. They concern units of the acting side, so
  // the slot is looked up there without asking an action.
  const int32_t statusPairs = reader.ReadInt();
  for (int32_t s = 0; s < statusPairs; ++s) {
    DragonDungeonStatusHealthDeltaReport report;
    report.isPlayerTurn = playerTurn;
    report.unitId = reader.ReadInt();
    report.effectedUnit = unitOf(playerTurn, report.unitId);
    report.deltaHp = reader.ReadInt();
    _latestStatusTurn.push_back(std::move(report));
  }
}

// --- treasure, echoes and the end ---

void DragonDungeonGame::OnShowTreasure(XtReader& reader) {
  // Every index is checked before the window opens, so the UI is handed only treasures that exist.
  const int32_t count = reader.ReadInt();
  std::vector<int32_t> indexes;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t index = reader.ReadInt();
    if (!GameData().TreasureAt(index))
      throw DungeonInputError("treasure " + std::to_string(index) + " outside Treasure (" +
                              std::to_string(GameData().Treasure.size()) + " entries)");
    indexes.push_back(index);
  }
  if (DragonDungeonUI* ui = UI.get()) ui->OpenTreasureWindow(indexes);
}

namespace {

// Waits, then shows the notice if both the UI and the player still exist. The player is held
// weakly so that a waiting notice does not keep one alive who has left.
Engine::Routine DungeonTreasureNotice(Engine::Ref<DragonDungeonUI> ui, float delay, int32_t treasure,
                                      std::weak_ptr<DragonDungeonPlayerData> player) {
  co_yield Engine::WaitForSeconds{delay};
  const auto p = player.lock();
  if (DragonDungeonUI* u = ui.get(); u && p) u->ShowNotificationForTreasure(treasure, *p);
}

}  // namespace

void DragonDungeonGame::OnPickTreasure(XtReader& reader) {
  // Applies the picks of the whole party: new health, a status, and a notice for the choices of
  // others. In these fields -1 stands for no change, for the maximum health and for the status
  // alike.
  const int32_t count = reader.ReadInt();
  for (int32_t j = 0; j < count; ++j) {
    const int32_t slot = reader.ReadInt();
    const int32_t treasure = reader.ReadInt();
    if (!GameData().TreasureAt(treasure))
      throw DungeonInputError("treasure " + std::to_string(treasure) + " outside Treasure (" +
                              std::to_string(GameData().Treasure.size()) + " entries)");
    const int32_t maxHp = reader.ReadInt();
    const int32_t hp = reader.ReadInt();
    const int32_t status = reader.ReadInt();
    const int32_t duration = reader.ReadInt();
    const float data = reader.ReadFloat();
    const auto found = _players.find(slot);
    // Comes after all seven fields are read. Skipping an unknown slot any earlier would leave the
    // reader in the middle of the entry and spoil the next one.
    if (found == _players.end()) continue;
    const std::shared_ptr<DragonDungeonPlayerData> player = found->second;
    DragonDungeonUI* ui = UI.get();
    if (maxHp != -1) {
      player->InitHp(maxHp, hp);
      if (ui) {
        ui->UpdateHealthBarForUnit(player.get());
        ui->UpdateUnitCurrentHealth(player.get());
      }
    }
    if (status != -1) StatusAppliedEvent(player.get(), StatusFromWire(status), duration, data);
    if (ui && !player->IsLocalPlayer())
      StartCoroutine(DungeonTreasureNotice(ui, kDungeonTreasureNoticeStep * static_cast<float>(j), treasure, player));
  }
}

void DragonDungeonGame::OnGameEnd(XtReader& reader) {
  _victory = reader.ReadString() == "1";
  _gameEndThisTurn = true;
  if (DragonDungeonUI* ui = UI.get()) ui->OpenEndGameWindow(_victory);
}

// Only the UI is told. The player stays in `_players`, so later reports that name the slot still
// find a unit.
void DragonDungeonGame::OnPlayerLeave(XtReader& reader) {
  if (const DragonDungeonPlayerData* player = GetPlayerOrNull(reader.ReadInt()))
    if (DragonDungeonUI* ui = UI.get()) ui->OnUnitDisconnect(*player);
}

// Adds an AI member to a slot, replacing whoever the table holds there. Its avatar record comes
// within the message, so no request is needed as in `BringInPlayer`.
void DragonDungeonGame::OnAiJoin(XtReader& reader) {
  auto member = std::make_shared<DragonDungeonPlayerData>();
  member->pid = reader.ReadInt();
  if (member->pid < 0 || member->pid >= kDungeonPartySize)
    throw DungeonInputError("player slot " + std::to_string(member->pid) + " outside the party");
  member->displayName = reader.ReadString();
  const int32_t hp = reader.ReadInt();
  member->InitHp(hp, hp);
  member->classId = reader.ReadInt();
  // Takes its fields from the same reader, so it has to stay after the class index, in the order
  // the message is laid out.
  member->avatarInfo = AvatarInfo::FromServer(reader);
  member->isAiPlayer = true;
  _players[member->pid] = member;
  // The last argument marks the member as AI, which keeps `CreateAvatar` from making a map pawn
  // for it.
  if (member->avatarInfo) CreateAvatar(member, member->avatarInfo, true);
  if (DragonDungeonUI* ui = UI.get()) {
    ui->AddUnitHealthBar(true, member.get(), member->pid, true);
    ui->UpdateHealthBarForUnit(member.get());
  }
}

// Unlike `OnPlayerLeave`, this removes the member entirely and frees the slot for
// `GetNextEmptyPlayerSlot`.
void DragonDungeonGame::OnAiLeave(XtReader& reader) {
  const auto found = _players.find(reader.ReadInt());
  if (found == _players.end()) return;
  if (ActorBase* avatar = found->second->avatar.get()) Engine::Object::Destroy(avatar->gameObject());
  // The bar is removed before the entry is erased, because the UI needs the unit's pointer and the
  // table may be its last owner.
  if (DragonDungeonUI* ui = UI.get()) ui->RemoveHealthBar(found->second.get(), true);
  _players.erase(found);
}

void DragonDungeonGame::OnShowEchoes(XtReader& reader) {
  const int32_t count = reader.ReadInt();
  std::vector<EchoData> echoes;
  // Each entry reads its own fields from the shared reader, so the entries have to be parsed in
  // message order.
  for (int32_t i = 0; i < count; ++i) echoes.push_back(EchoData::Parse(reader));
  DBG_LOG("!P Echo Selection Received");
  if (DragonDungeonUI* ui = UI.get()) ui->OpenEchoWindow(echoes);
}

// The echoes mode's counterpart of `OnEnterNode`: 1 announces a mini-boss and 2 a boss. Any other
// kind sets no flag but still queues an encounter.
void DragonDungeonGame::OnEchoBoss(XtReader& reader) {
  const int32_t kind = reader.ReadInt();
  if (kind == 2) _nextEncounterBoss = true;
  if (kind == 1) _nextEncounterMiniBoss = true;
  if (_state) _state->QueueState(GameState::NewEncounter);
}

// Only opens the window; the state machine reaches `FloorComplete` by its own floor steps when it
// is ticked.
void DragonDungeonGame::OnFloorComplete(XtReader& /*reader*/) {
  if (DragonDungeonUI* ui = UI.get()) ui->OpenDelveDeeperWindow();
}

}  // namespace MiniGames::DragonDungeon
