/*
 * Runs one forest maze game from loading to results, either driven by server messages or entirely
 * on this machine. Generate is the main line: it waits for the template record, seeds the
 * generator, lets InitRandomLogic write spawn infos, and then the Spawn methods turn those infos
 * into objects. A local action enters through a Run method, which either sends a message or calls
 * the matching Handle method directly, so both modes change state in the same place. The index in
 * a spawn info ties message, info and spawned object together. MUpdate drives countdown and clock,
 * and Results closes the run, after which the collect, deposit, interact and chest handlers ignore
 * what arrives.
 */
#include "minigames/forestrun/MazeRunnerGame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "core/CorePlatformManager.h"
#include "content/CoreBundleManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "economy/ExpeditionManager.h"
#include "engine/BundleTypes.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MazeChartData.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LevelDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Terrain.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/forestrun/MazeRunnerAudio.h"
#include "minigames/forestrun/RunChest.h"
#include "minigames/forestrun/RunDeposit.h"
#include "minigames/forestrun/RunInteractable.h"
#include "minigames/forestrun/RunObject.h"
#include "minigames/forestrun/RunPlayerLogic.h"
#include "minigames/framework/UI_Window_MazeRunner.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/ChatXtHandler.h"
#include "net/connection/NetworkManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "net/replies/social/ChatMessages.h"
#include "net/requests/MinigameXtHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "util/GetLayer.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"
#include "actors/AvatarManager.h"
#include "world/LevelBase.h"
#include "world/RoomManager.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

namespace MiniGames::MazeRunner {

namespace {

// Used when the run has no server; a networked run gets its countdown length from the "countdown"
// message.
constexpr float kRunCountdownSeconds = 5;
// Radius around the default spawn point, measured flat on the ground, in which nothing random is
// placed.
constexpr float kRunSpawnClearance = 25;
// Ground at this height or lower is refused by RayCast.
constexpr float kRunMinGroundHeight = 3;
constexpr float kRunRayLength = 1000;
// How far from the ray's ground point the navigation mesh may be for a spot to be accepted.
constexpr float kRunNavSearch = 20;
// Objectives 0 to 10 are placed as plain ones; the roll for an interactable starts once 11 have
// been placed.
constexpr int32_t kRunPlainObjectivesFirst = 11;
constexpr double kRunTensionSeconds = 30;
// A maze that refers to this calendar is passed over when the maze of the day is chosen.
constexpr const char* kRunNoCalendar = "65512";

// Height is left out on purpose, and the result stays squared, so callers compare it with a
// squared distance. Points (0, 0, 0) and (3, 9, 4) give 9 + 16 = 25, which is a flat distance of
// 5.
float RunHorizontalSqr(Engine::Vector3 a, Engine::Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

std::string RunPosition(Engine::Vector3 v) {
  return "(" + Invariant::ToString(v.x, "F2") + ", " + Invariant::ToString(v.y, "F2") + ", " +
         Invariant::ToString(v.z, "F2") + ")";
}

// Reads `count` integers from element `from` on; a missing or malformed one drops the message.
bool RunReadInts(const std::vector<std::string>& list, size_t from, std::initializer_list<int32_t*> out,
                 const char* subCommand) {
  // Outputs are written one by one, so after a false return the earlier ones may already have
  // changed. Callers therefore act on the values only when the result is true.
  size_t at = from;
  for (int32_t* value : out) {
    if (at >= list.size() || !Invariant::TryParseInt32(list[at], *value)) {
      Dbg::LogError(std::string("Forest run dropped a malformed \"") + subCommand + "\" message");
      return false;
    }
    ++at;
  }
  return true;
}

// The calendar's class for the maze of the day: 0 a date range, 1 a weekday or specific day,
// 2 every day.
int RunCalendarClass(CalendarDef::EDate type) {
  // The number is also the slot in GetAvailableMazeDef's array, where a lower slot wins.
  if (type == CalendarDef::EDate::RANGE) return 0;
  if (type == CalendarDef::EDate::EVERYDAY) return 2;
  return 1;
}

// Matches the index in the spawn info, not the position in the list, and steps over slots whose
// object was not spawned or is gone. Returns null when nothing matches.
template <class T>
T* RunFirstWithIndex(const std::vector<Engine::Ref<T>>& objects, int32_t index) {
  for (const Engine::Ref<T>& object : objects)
    if (T* found = object.get(); found && found->spawnInfo() && found->spawnInfo()->index == index) return found;
  return nullptr;
}

}  // namespace

Engine::MemberTable MazeRunnerData::MakeMemberTable() {
  return Engine::MemberTableBuilder<MazeRunnerData>("MazeRunnerData").Build();
}

// Registers the fields that are set up outside the code. The strings are the registered names, so
// renaming a member leaves them as they are. The cast on the first field gives the member pointer
// this class's type, which matters if the member comes from a base class.
Engine::MemberTable MazeRunnerGame::MakeMemberTable() {
  using G = MazeRunnerGame;
  return Engine::MemberTableBuilder<G>("MiniGames.MazeRunner.MazeRunnerGame")
      .Base<::MiniGameBase>()
      .Field("_defaultSpawnPoint", static_cast<Engine::Ref<Engine::Transform> G::*>(&G::_defaultSpawnPoint))
      .Field("mazes", &G::mazes)
      .Field("isPetExpedition", &G::isPetExpedition)
      .Field("terrainDeposit", &G::terrainDeposit)
      .Field("terrainChest", &G::terrainChest)
      .Field("playerBlocker", &G::playerBlocker)
      .Field("gravity", &G::gravity)
      .Field("pickupDistance", &G::pickupDistance)
      .Field("tooClose", &G::tooClose)
      .Field("runDataTimeoutSeconds", &G::runDataTimeoutSeconds)
      .Field("maxPlacementAttempts", &G::maxPlacementAttempts)
      .Build();
}

KVRT_BUNDLE_COMPONENT(MazeRunnerGame);

std::string MazeRunnerGame::RunPlayer::displayName() const {
  return SharedUtils::GetDisplayUserName(usernameInfo.userName, usernameInfo.status);
}

// Copies the configured values but none of the run's own state, such as players, spawn lists, seed
// or subscription, which start afresh in the copy. A field added to the member table has to be
// added here too, or copies would fall back to its default.
MazeRunnerGame::MazeRunnerGame(const MazeRunnerGame& other)
    : WorldGameBase(other),
      mazes(other.mazes),
      isPetExpedition(other.isPetExpedition),
      terrainDeposit(other.terrainDeposit),
      terrainChest(other.terrainChest),
      playerBlocker(other.playerBlocker),
      gravity(other.gravity),
      pickupDistance(other.pickupDistance),
      tooClose(other.tooClose),
      runDataTimeoutSeconds(other.runDataTimeoutSeconds),
      maxPlacementAttempts(other.maxPlacementAttempts) {}

// The listeners were registered with a raw pointer to this object, so they must be gone before it
// is. After MOnDestroy this call does nothing, because Unsubscribe checks its flag.
MazeRunnerGame::~MazeRunnerGame() { Unsubscribe(); }

// --- statics ---

float MazeRunnerGame::GetMultiplierPerPlayers(int32_t players) {
  // The chart string is a list of "players=multiplier" pairs. The last pair in text order whose
  // key does not exceed the player count wins, so the list needs ascending keys. With
  // "1=1,3=1.5,5=2" and 4 players, the first two pairs apply in turn, the third is skipped and the
  // result is 1.5. Without a match the result is 1, and pairs that do not parse are ignored.
  float result = 1;
  const std::string pairs = GlobalChartData::GetStringWithDefID("50337", "");
  size_t start = 0;
  while (start <= pairs.size() && !pairs.empty()) {
    // A missing comma gives npos, which is cut to the string's end; the next start then lies one
    // past the size and ends the loop.
    const size_t comma = std::min(pairs.find(',', start), pairs.size());
    const std::string_view pair(pairs.data() + start, comma - start);
    if (const size_t eq = pair.find('='); eq != std::string_view::npos) {
      int32_t key = 0;
      float value = 0;
      if (Invariant::TryParseInt32(pair.substr(0, eq), key) && key <= players &&
          Invariant::TryParseSingle(pair.substr(eq + 1), value))
        result = value;
    }
    start = comma + 1;
  }
  return result;
}

std::shared_ptr<MazeDef> MazeRunnerGame::GetAvailableMazeDef() {
  // A pet expedition plays the maze of its own list, whatever the daily calendar offers.
  if (MazeRunnerGame* game = instance(); game && game->isPetExpedition) return game->mazeDef();
  MazeChartData* chart = MazeChartData::instance();
  if (!chart) return nullptr;
  std::shared_ptr<MazeDef> chosen[3];
  // The loop takes each pointer by value, so moving it into a slot below does not empty the
  // chart's list.
  for (std::shared_ptr<MazeDef> maze : chart->defList()) {
    if (!maze || maze->calendarRef == kRunNoCalendar) continue;
    const std::shared_ptr<CalendarDef> calendar = CalendarChartData::GetDefWithDefID(maze->calendarRef, false);
    if (!calendar || !calendar->IsAvailable()) continue;
    std::shared_ptr<MazeDef>& slot = chosen[RunCalendarClass(calendar->dateType)];
    // The first available maze in chart order keeps the slot; later ones of the same calendar
    // class are ignored. The loop that follows then prefers a date range to a weekday or specific
    // day, and that to an every-day maze.
    if (!slot) slot = std::move(maze);
  }
  for (std::shared_ptr<MazeDef>& maze : chosen)
    if (maze) return maze;
  return nullptr;
}

// --- properties ---

bool MazeRunnerGame::IsNetworked() const { return NetworkManager::IsRealServerMode() && !isPetExpedition; }

float MazeRunnerGame::pickupDistanceSqr() {
  // -1 marks a value not yet computed. After the first call the square is kept, so a later change
  // of pickupDistance has no effect on it.
  if (pickupDistanceSqr_ == -1) pickupDistanceSqr_ = pickupDistance * pickupDistance;
  return pickupDistanceSqr_;
}

std::shared_ptr<MazeDef> MazeRunnerGame::mazeDef() {
  // The choice is kept once made, so the maze cannot change in the middle of a run if a calendar
  // expires. While nothing has been found, each call searches again.
  if (mazeDef_) return mazeDef_;
  for (const std::string& id : mazes) {
    std::shared_ptr<MazeDef> maze = MazeChartData::GetDefWithDefID(id, false);
    if (!maze) continue;
    const std::shared_ptr<CalendarDef> calendar = CalendarChartData::GetDefWithDefID(maze->calendarRef, false);
    // A maze without a calendar def counts as available here, unlike in GetAvailableMazeDef. The
    // loop does not stop at a match, so the last available id in the list is the one kept.
    if (!calendar || calendar->IsAvailable()) mazeDef_ = std::move(maze);
  }
  return mazeDef_;
}

int32_t MazeRunnerGame::playersInRun() {
  // -1 means not known yet. A run without a server has one player; a networked run stays at -1
  // until the start message brings the number.
  if (playersInRun_ == -1 && !IsNetworked()) playersInRun_ = 1;
  return playersInRun_;
}

bool MazeRunnerGame::lowQualityObjective() {
  // The device's quality is asked for once and the answer kept, so all objectives of a run use the
  // same choice of model.
  if (!lowQualityObjective_) lowQualityObjective_ = static_cast<int32_t>(CorePlatformManager::DeviceQuality()) < 11;
  return *lowQualityObjective_;
}

double MazeRunnerGame::gameTimer() {
  // Once results are showing, the stored value is left alone, so the time remaining at the end
  // stays readable. Before that it is derived from the end time and held at 0 or above.
  if (!inResults_) gameTimer_ = std::max(0.0, gameTimeEnd_ - Engine::Time::realtimeSinceStartupAsDouble());
  return gameTimer_;
}

Engine::Transform* MazeRunnerGame::gameplayParent() {
  // Created on first use. Everything the Spawn methods instantiate goes under this one holder,
  // which itself hangs under the game's transform.
  if (!gameplayParent_) {
    Engine::GameObject* holder = Engine::GameObject::Create("Gameplay Parent");
    holder->transform()->SetParent(transform(), false);
    gameplayParent_ = holder->transform();
  }
  return gameplayParent_.get();
}

int32_t MazeRunnerGame::localPlayerId() {
  // The id stays -1 until the local avatar exists with its user info; callers have to cope with
  // that. Once read, it is kept.
  if (localPlayerId_ != -1) return localPlayerId_;
  if (const Avatar_Local* local = Avatar_Local::instance(); local && local->userInfo)
    localPlayerId_ = local->userInfo->sfsUserId();
  return localPlayerId_;
}

MazeRunnerGame::RunPlayer* MazeRunnerGame::localPlayer() {
  // Null until SetRunPlayers has recorded the local avatar, even when the id is already known.
  const int32_t id = localPlayerId();
  return id == -1 ? nullptr : GetRunPlayer(id);
}

MazeRunnerGame::RunPlayer* MazeRunnerGame::GetRunPlayer(int32_t playerId) {
  // The returned pointer refers to an entry of runPlayers, and RecordRunPlayer appends to that
  // list, so use it at once and do not hold it across a yield.
  for (RunPlayer& player : runPlayers)
    if (player.playerId == playerId) return &player;
  return nullptr;
}

ActorBase* MazeRunnerGame::GetActorBase(int32_t playerId) const { return AvatarManager::GetBySfsUserId(playerId); }

int32_t MazeRunnerGame::GetObjectivesHeld(int32_t playerId) {
  // A player who has not been recorded counts as holding 0, so callers need no check of their own.
  const RunPlayer* player = GetRunPlayer(playerId);
  return player ? player->heldObjectives() : 0;
}

int32_t MazeRunnerGame::GetObjectivesDelivered(int32_t playerId) {
  const RunPlayer* player = GetRunPlayer(playerId);
  return player ? player->deliveredObjectives() : 0;
}

// --- life cycle ---

std::vector<::MiniGameBase::MessageMethod> MazeRunnerGame::MinigameMessageMethods() {
  // Maps the server's sub-commands to the handlers. Arguments begin at element 3: for "collect",
  // element 3 is the player and element 4 the objective index. A handler runs only if all its
  // integers parse, so a malformed message changes nothing in the run.
  return {
      {"HandleStartCountdown", {{"countdown"}},
       [this](const Fields& list) {
         int32_t seconds = 0;
         if (RunReadInts(list, 3, {&seconds}, "countdown")) HandleStartCountdown(static_cast<float>(seconds));
       }},
      {"HandleBeginGame", {{"begin"}}, [this](const Fields&) { HandleBeginGame(); }},
      {"HandleCollect", {{"collect"}},
       [this](const Fields& list) {
         int32_t player = 0, index = 0;
         if (RunReadInts(list, 3, {&player, &index}, "collect")) HandleCollect(player, index);
       }},
      {"HandleDeposit", {{"deposit"}},
       [this](const Fields& list) {
         // The count stands between player and index here, unlike in the other messages that carry
         // a player and an index.
         int32_t player = 0, count = 0, index = 0;
         if (RunReadInts(list, 3, {&player, &count, &index}, "deposit")) HandleDeposit(player, count, index);
       }},
      {"HandleInteract", {{"interact"}},
       [this](const Fields& list) {
         int32_t player = 0, index = 0;
         if (RunReadInts(list, 3, {&player, &index}, "interact")) HandleInteract(player, index);
       }},
      {"HandleChest", {{"open"}},
       [this](const Fields& list) {
         int32_t player = 0, index = 0;
         if (RunReadInts(list, 3, {&player, &index}, "open")) HandleChest(player, index);
       }},
      {"HandleEndGame", {{"end"}},
       [this](const Fields& list) {
         int32_t finishers = 0;
         // The flag after the number of finishers is optional; if it is missing or is not "1", the
         // run counts as not fully collected.
         if (RunReadInts(list, 3, {&finishers}, "end")) HandleEndGame(finishers, list.size() > 4 && list[4] == "1");
       }},
  };
}

void MazeRunnerGame::MStart() {
  WorldGameBase::MStart();
  // Held until Generate has spawned everything, or until MOnDestroy if the run ends earlier.
  if (LevelBase* level = LevelBase::instance()) level->SetDelayLoad(true);
  // Must be read before Generate changes gravity, since MOnDestroy puts this value back.
  priorGravity_ = Engine::Physics::gravity();
  runStarted_ = false;
  Subscribe();
  UI_Window_MazeRunner::Open();
  // With a real server the start message triggers Generate, because it brings the seed. That holds
  // for pet expeditions as well, hence the test on server mode and not on IsNetworked.
  if (!NetworkManager::IsRealServerMode()) StartCoroutine(Generate());
}

void MazeRunnerGame::MOnDestroy() {
  WorldGameBase::MOnDestroy();
  // Undoes what MStart and Generate changed outside this object, in case the run is left before
  // Generate reaches its end.
  if (LevelBase* level = LevelBase::instance()) level->SetDelayLoad(false);
  Engine::Physics::SetGravity(priorGravity_);
  runStarted_ = false;
  UI_Window_MazeRunner::SetOpen(false);
  Unsubscribe();
}

void MazeRunnerGame::Subscribe() {
  // The flag makes repeated calls harmless: a second call would otherwise register the same
  // listeners twice and print each chat line twice.
  if (std::exchange(subscribed_, true)) return;
  CoreMessageManager::AddListener(NetworkEventID::ChatTyped, this, &MazeRunnerGame::OnChatTyped);
  CoreMessageManager::AddListener(NetworkEventID::ChatBubble, this, &MazeRunnerGame::OnChatBubble);
  CoreMessageManager::AddListener(EventID::OnCurrencyGifted, this, &MazeRunnerGame::OnCurrencyGifted);
}

void MazeRunnerGame::Unsubscribe() {
  // Must remove exactly the set that Subscribe adds; a listener added there needs its counterpart
  // here.
  if (!std::exchange(subscribed_, false)) return;
  CoreMessageManager::RemoveListener(NetworkEventID::ChatTyped, this, &MazeRunnerGame::OnChatTyped);
  CoreMessageManager::RemoveListener(NetworkEventID::ChatBubble, this, &MazeRunnerGame::OnChatBubble);
  CoreMessageManager::RemoveListener(EventID::OnCurrencyGifted, this, &MazeRunnerGame::OnCurrencyGifted);
}

void MazeRunnerGame::HandleStartMessage(const Fields& list) {
  WorldGameBase::HandleStartMessage(list);
  StartCoroutine(InitializePlayerAvatar());
  // A pet expedition counts down by itself. For a networked run -1 keeps MUpdate's countdown idle
  // until the "countdown" message sets it.
  countdownGameplay_ = isPetExpedition ? kRunCountdownSeconds : -1.0f;
  if (isPetExpedition) {
    // An expedition has no shared layout to follow, so it draws its own seed.
    rndSeed_ = Engine::Random::Range(1, 100);
    // The run spends the pet's energy here; the server keeps its own count.
    if (ExpeditionManager::SelectedPet && ExpeditionManager::MinigameExpeditionDef) {
      ExpeditionManager::SelectedPet->stats.energy -= ExpeditionManager::MinigameExpeditionDef->requiredEnergy;
      ExpeditionManager::ClearSelectedPet();
    }
  } else {
    int32_t seed = 0, players = 0;
    // In the start message the arguments begin at element 2, one earlier than in the messages
    // handled above. Without a valid seed and player count the maze is not generated.
    if (!RunReadInts(list, 2, {&seed, &players}, "ms")) return;
    rndSeed_ = seed;
    playersInRun_ = players;
  }
  StartCoroutine(Generate());
}

void MazeRunnerGame::StartGame() {
  WorldGameBase::StartGame();
  // A networked run starts this from HandleStartMessage instead.
  if (!IsNetworked()) StartCoroutine(InitializePlayerAvatar());
}

void MazeRunnerGame::MUpdate() {
  WorldGameBase::MUpdate();
  // Above 0 the countdown is running, 0 means it is over and -1 that none was set. With 0.01 s
  // left and a frame of 0.016 s the value falls to -0.006, is set to 0, and the start steps run in
  // that frame and not again, since the next frame fails this test.
  if (countdownGameplay_ > 0) {
    countdownGameplay_ -= Engine::Time::deltaTime();
    if (countdownGameplay_ <= 0) {
      countdownGameplay_ = 0;
      // Generate switched the blocker on to hold players at the start; this is where they are let
      // go.
      if (playerBlocker) playerBlocker->SetActive(false);
      Engine::WidgetKit::SetSelectedObject(nullptr);
      runStarted_ = true;
      DBG_LOG("#MazeRunner# The run has started");
    }
  }
  gameTimer();  // the window refreshes it too; the checks below read the stored value
  // The flag is set even if the cue is not available, so the start is tried once per run. The
  // lower bound keeps a clock that has run out from starting the music.
  if (gameTimer_ > 0 && gameTimer_ <= kRunTensionSeconds && !tensionMusicPlaying_) {
    if (MazeRunnerAudio::hasTensionMusic) MazeRunnerAudio::Play("sfxTensionMusic");
    tensionMusicPlaying_ = true;
  }
  // What follows ends a pet expedition locally. In a networked run the "end" message does that
  // through HandleEndGame.
  if (!isPetExpedition || !runStarted_) return;
  const std::shared_ptr<MazeDef> maze = mazeDef();
  if (!maze) return;
  // The maze's timer is in minutes, so it is multiplied by 60 to compare with seconds. Both the
  // run clock and the base class's game time must have passed. Failing that, the run can still end
  // early when the delivery goal is met and the chart switch allows it.
  if (gameTimer_ <= 0 && GameTime() > maze->timer * 60)
    Results();
  else if (localPlayerDelivered() >= maze->secondaryObjectiveGoal && GlobalChartData::GetBoolWithDefID("60646", false))
    Results();
}

void MazeRunnerGame::SetRunClock() {
  const std::shared_ptr<MazeDef> maze = mazeDef();
  // The end is stored as a point in real time, so the remaining time does not depend on adding up
  // frames. A timer of 2.5 minutes puts the end 150 s after the start. Without a maze, start and
  // end coincide and the timer reads 0.
  gameTimeStart_ = Engine::Time::realtimeSinceStartupAsDouble();
  gameTimeEnd_ = gameTimeStart_ + (maze ? maze->timer : 0.0f) * 60.0;
  gameTimer_ = gameTimeEnd_ - gameTimeStart_;
}

// --- local actions ---

void MazeRunnerGame::Send(std::vector<std::string> data) {
  // The message goes out under the mini-game's def id, so without that def it is logged and
  // dropped. The error text reads the first element, so callers must pass at least the
  // sub-command.
  const std::shared_ptr<MazeDef> maze = mazeDef();
  const std::shared_ptr<MiniGameDef> game = maze ? maze->MiniGameRef() : nullptr;
  if (!game) {
    Dbg::LogError("Forest run has no mini-game def to send \"" + data.front() + "\" under");
    return;
  }
  MinigameXtHandler::SendMessage(game->defID, data);
}

void MazeRunnerGame::RunObjective(MazeRunner::RunObjective* objective) {
  // In a networked run nothing changes here until the server answers with its own "collect", which
  // reaches HandleCollect. The message also carries the next value of the player's xorShifter, so
  // each send moves that generator on by one step.
  const int32_t index = GetIndex(objective);
  if (IsNetworked())
    Send({"collect", Invariant::ToString(index), std::to_string(UserInfo::Me::xorShifter.Shift())});
  else
    HandleCollect(localPlayerId(), index);
}

void MazeRunnerGame::RunChest(MazeRunner::RunChest* chest) {
  // Like a pickup, a chest opens in HandleChest, either when the server's "open" arrives or at
  // once without a server.
  const int32_t index = GetIndex(chest);
  if (IsNetworked())
    Send({"open", Invariant::ToString(index)});
  else
    HandleChest(localPlayerId(), index);
}

void MazeRunnerGame::RunInteractable(MazeRunner::RunInteractable* interactable) {
  const int32_t index = GetIndex(interactable);
  if (IsNetworked())
    Send({"interact", Invariant::ToString(index)});
  else
    HandleInteract(localPlayerId(), index);
}

void MazeRunnerGame::RunDeposit(MazeRunner::RunDeposit* deposit) {
  // Only the deposit's index is sent; the server's reply names the count. Without a server the
  // whole held number is delivered, and nothing happens while the local player is unrecorded.
  const int32_t index = GetIndex(deposit);
  if (IsNetworked())
    Send({"deposit", Invariant::ToString(index)});
  else if (const RunPlayer* player = localPlayer())
    HandleDeposit(player->playerId, player->heldObjectives(), index);
}

// --- server messages or local actions ---

void MazeRunnerGame::HandleCollect(int32_t playerId, int32_t index) {
  // Messages may still arrive after the end; ignoring them keeps the totals shown in the results
  // fixed.
  if (inResults_) return;
  MazeRunner::RunObjective* objective = RunFirstWithIndex(runObjectives, index);
  if (!objective) {
    Dbg::LogError("HandleCollect - NULL");
    Dbg::LogError("RunObjective is null " + Invariant::ToString(index));
    return;
  }
  // The index goes on the held list first, because the deposit further down empties that list into
  // the delivered one. An unrecorded player is no obstacle: the objective is still marked as
  // taken.
  if (RunPlayer* player = GetRunPlayer(playerId)) player->heldObjectiveList.push_back(index);
  objective->SetFromServer(playerId);
  // In a networked run the objective stays held until a "deposit" message comes.
  if (IsNetworked()) return;
  // Without a server a pickup counts as delivered right away, so the object can be destroyed in
  // the same call.
  HandleDeposit(playerId, localPlayerHeld(), index);
  Engine::Object::Destroy(objective->gameObject());
  MazeRunnerAudio::Play("sfxObjectiveUI01");
}

void MazeRunnerGame::HandleDeposit(int32_t playerId, int32_t count, int32_t depositIndex) {
  if (inResults_) return;
  // Added before the player is looked up, so the run's total also includes deliveries by someone
  // not yet recorded here.
  objectivesDeliveredTotal_ += count;
  RunPlayer* player = GetRunPlayer(playerId);
  if (!player) return;
  const bool windowOpen = UI_Window_MazeRunner::Exists();
  // The window gets the number held, so this has to come before the held list is cleared at the
  // end.
  if (playerId == localPlayerId() && windowOpen) UI_Window_MazeRunner::OnDepositLocalPlayer(player->heldObjectives());
  if (MazeRunner::RunDeposit* deposit = GetRunDeposit(depositIndex)) deposit->Deposit(playerId, count);
  if (windowOpen) {
    const std::shared_ptr<MazeDef> maze = mazeDef();
    // A count of exactly 1 takes the singular name; 0 and all larger counts take the plural.
    // Without a maze the name is empty and the line is still logged.
    const std::string name = maze ? LocalizationChartData::Get(count == 1 ? maze->objectiveSingularLocalizationRef
                                                                          : maze->objectiveLocalizationRef)
                                  : std::string();
    UI_Window_MazeRunner::ObjectiveLog(
        LocalizationChartData::Format("47866", {FormatArg(player->displayName()), FormatArg(count), FormatArg(name)}),
        Engine::Color{1, 1, 1, 1});
  }
  // The complete held list moves over, whatever count the message gave. The indexes are kept, not
  // just a number, so that DropHeldObjectives can tell which objectives are still undelivered.
  player->deliveredObjectiveList.insert(player->deliveredObjectiveList.end(), player->heldObjectiveList.begin(),
                                        player->heldObjectiveList.end());
  player->heldObjectiveList.clear();
}

void MazeRunnerGame::HandleInteract(int32_t playerId, int32_t index) {
  if (inResults_) return;
  MazeRunner::RunInteractable* interactable = RunFirstWithIndex(runInteractables, index);
  if (!interactable) {
    Dbg::LogError("HandleInteract - NULL");
    Dbg::LogError("RunInteractable is null");
    return;
  }
  // The use is noted for a recorded player, but the interactable reacts either way.
  if (RunPlayer* player = GetRunPlayer(playerId)) player->interactableList.push_back(index);
  interactable->SetFromServer(playerId);
}

void MazeRunnerGame::HandleChest(int32_t playerId, int32_t index) {
  if (inResults_) return;
  RunPlayer* player = GetRunPlayer(playerId);
  if (!player) return;
  // Recorded for whichever player the message names; opening the chest object below is reserved
  // for the local player.
  player->chestsCollectedList.push_back(index);
  if (playerId != localPlayerId()) {
    Dbg::LogError("Non-local player collected chest");
    return;
  }
  MazeRunner::RunChest* chest = RunFirstWithIndex(runChests, index);
  if (!chest) {
    Dbg::LogError("HandleChest - NULL");
    Dbg::LogError("RunChest is null");
    return;
  }
  chest->SetFromServer();
}

// MUpdate does the counting from the next update on and releases the players at 0.
void MazeRunnerGame::HandleStartCountdown(float seconds) { countdownGameplay_ = seconds; }

// The server decides when the clock starts, separately from the countdown, which removes the
// blocker.
void MazeRunnerGame::HandleBeginGame() { SetRunClock(); }

void MazeRunnerGame::HandleEndGame(int32_t finishers, bool collectedAll) {
  // Time left on the clock means the run ended by success, otherwise by timeout. The results
  // fields are filled in before Results() is called, so they are ready when the run is marked as
  // over.
  lastEndCue_ = gameTimer() > 0 ? "resultsSucceed" : "sfxTimesUp";
  MazeRunnerAudio::Play(lastEndCue_);
  playersWhoFinishedRun_ = finishers;
  collectedAllItems_ = collectedAll;
  resultsMultiplier_ = GetMultiplierPerPlayers(finishers);
  Results();
}

void MazeRunnerGame::Results() {
  // Reached from MUpdate and from HandleEndGame; the exchange lets the closing steps run once.
  // From here on the flag freezes gameTimer() and makes the gameplay handlers return early.
  if (std::exchange(inResults_, true)) return;
  DBG_LOG("#MazeRunner# Results: " + Invariant::ToString(objectivesDeliveredTotal_) + " delivered");
  // The flag is also set when the cue was missing, so this may stop a cue that did not play.
  if (tensionMusicPlaying_) MazeRunnerAudio::Stop("sfxTensionMusic");
  if (ThirdPersonControllerManager::Exists() && ThirdPersonSettings::EnabledInPackRuns())
    ThirdPersonControllerManager::instance()->DisableEverything();
}

// --- players ---

void MazeRunnerGame::RecordRunPlayer(ActorBase* avatar) {
  // Needs an avatar with user info, which SetRunPlayers checks before calling.
  const std::shared_ptr<UserInfo>& user = avatar->userInfo;
  RunPlayer player;
  player.playerId = user->sfsUserId();
  player.usernameInfo = {user->GetUserName(), user->userNameStatus};
  player.actorBase = avatar;
  RunPlayerLogic* logic = avatar->GetComponent<RunPlayerLogic>();
  // An avatar may already carry the component, in which case it is reused and not added a second
  // time.
  player.logic = logic ? logic : avatar->gameObject()->AddComponent<RunPlayerLogic>();
  runPlayers.push_back(std::move(player));
  FeatureWindows::DisableNameBar(avatar);
  // The local record was moved into the list, so the name has to be read from the list's last
  // entry.
  UI_Window_MazeRunner::ObjectiveLog(LocalizationChartData::Format("47880", {FormatArg(runPlayers.back().displayName())}),
                                     Engine::Color{1, 1, 1, 1});
}

Engine::Routine MazeRunnerGame::SetRunPlayers(Engine::Ref<MazeRunnerGame> game) {
  while (game && !UI_Window_MazeRunner::Exists()) co_yield nullptr;
  // Keeps looping for as long as the game exists, so avatars that appear later are recorded too.
  // One id is handled per step: with four avatars a full pass takes five yields.
  while (game) {
    // The ids are copied because avatars can come and go during the yields below, and walking the
    // live registry across them could leave an invalid iterator. For the same reason each id is
    // looked up anew.
    std::vector<int32_t> ids;
    for (const auto& [id, avatar] : AvatarManager::registeredAvatars) ids.push_back(id);
    for (const int32_t id : ids) {
      MazeRunnerGame* run = game.get();
      if (!run) co_return;
      ActorBase* avatar = AvatarManager::GetBySfsUserId(id);
      if (avatar && avatar->userInfo && !run->GetRunPlayer(id)) run->RecordRunPlayer(avatar);
      co_yield nullptr;
    }
    co_yield nullptr;
  }
}

void MazeRunnerGame::DropHeldObjectives(RunPlayer& player) {
  // Each undelivered objective returns to the spot it was generated at, under its old index, so
  // other players can collect it. Clearing the list afterwards prevents a second respawn.
  for (const int32_t index : player.heldObjectiveList)
    if (const SpawnInfo* info = GetObjectiveSpawnInfo(index)) SpawnObjective(*info);
  player.heldObjectiveList.clear();
}

Engine::Routine MazeRunnerGame::OnPlayerLeft(Engine::Ref<MazeRunnerGame> game) {
  while (game && !UI_Window_MazeRunner::Exists()) co_yield nullptr;
  while (game) {
    // Players added during this pass wait for the next one. Access by position relies on
    // runPlayers not shrinking, and the entry is fetched again after each yield in case the list
    // has grown.
    const size_t count = game->runPlayers.size();
    for (size_t i = 0; i < count; ++i) {
      MazeRunnerGame* run = game.get();
      if (!run) co_return;
      RunPlayer& player = run->runPlayers[i];
      if (player.inGame && !run->GetActorBase(player.playerId)) {
        // The entry stays in the list, so its deliveries still count; clearing the flag makes the
        // departure get logged and the objectives dropped once.
        player.inGame = false;
        UI_Window_MazeRunner::ObjectiveLog(LocalizationChartData::Format("20365", {FormatArg(player.displayName())}),
                                           Engine::Color{1, 1, 1, 1});
        run->DropHeldObjectives(player);
      }
      co_yield nullptr;
    }
    co_yield nullptr;
  }
}

// --- bus ---

void MazeRunnerGame::ChatLine(int32_t senderId, const std::string& text) {
  const RunPlayer* player = GetRunPlayer(senderId);
  // Chat from someone not recorded in the run, empty text, and lines that arrive without an open
  // window are dropped.
  if (!player || text.empty() || !UI_Window_MazeRunner::Exists()) return;
  const bool local = senderId == localPlayerId();
  UI_Window_MazeRunner::ObjectiveLog(player->displayName() + ": " + text,
                                     local ? Engine::Color{0, 1, 0, 1} : Engine::Color{0, 0, 1, 1});
}

// Typed chat and chat bubbles end up in the same log through ChatLine.
void MazeRunnerGame::OnChatTyped(ChatTypedMessage& message) { ChatLine(message.ChatUserId, message.TypedMessage); }

void MazeRunnerGame::OnChatBubble(ChatBubbleMessage& message) { ChatLine(message.ChatUserId, message.GetMessage()); }

void MazeRunnerGame::OnCurrencyGifted(FacilitatorCurrencyUpdateMessage& message) {
  FeatureWindows::ShowCurrencyGift(message.CurrencyType, message.CurrencyChange);
  // The gift is shown even if the local player is not recorded yet; the tally needs the record.
  if (RunPlayer* player = localPlayer()) player->gems += message.CurrencyChange;
}

// --- generation ---

float MazeRunnerGame::Randomize(bool, float min, float max) {
  // Draws a whole number of hundredths and divides, so results come in steps of 0.01: for -1 to 1
  // it draws from -100 to 100, and a draw of 37 gives 0.37. The unnamed flag has no effect. Each
  // call advances the seeded sequence, so adding, removing or reordering calls changes the layout
  // a seed produces.
  return static_cast<float>(random().Next(static_cast<int32_t>(std::floor(min * 100)),
                                          static_cast<int32_t>(std::floor(max * 100)))) /
         100.0f;
}

int32_t MazeRunnerGame::Randomize(bool, int32_t min, int32_t max) { return random().Next(min, max); }

float MazeRunnerGame::RandomizeExternal(bool, float min, float max) {
  // Works like Randomize but on the second generator, so it does not disturb the layout's
  // sequence. InitRandomLogic must have run first, since that is where the generator is created.
  return static_cast<float>(_randomExternal->Next(static_cast<int32_t>(std::floor(min * 100)),
                                                  static_cast<int32_t>(std::floor(max * 100)))) /
         100.0f;
}

int32_t MazeRunnerGame::RandomizeExternal(bool, int32_t min, int32_t max) { return _randomExternal->Next(min, max); }

bool MazeRunnerGame::IsLocationAvailable(float x, float y, float z) const {
  const Engine::Vector3 at{x, y, z};
  // The height plays no part. With the clearance of 25 the limit is 625: a point 15 and 19 away
  // from the spawn gives 586 and is refused, while 15 and 20 gives exactly 625 and passes.
  if (const Engine::Transform* spawn = _defaultSpawnPoint.get();
      spawn && RunHorizontalSqr(at, spawn->position()) < kRunSpawnClearance * kRunSpawnClearance)
    return false;
  // The same strict comparison is made against trees, deposits and everything placed so far, since
  // all of these are in usedSpawnLocations.
  const float tooCloseSqr = tooClose * tooClose;
  return std::none_of(usedSpawnLocations.begin(), usedSpawnLocations.end(),
                      [&](const Engine::Vector3& used) { return RunHorizontalSqr(at, used) < tooCloseSqr; });
}

bool MazeRunnerGame::RayCast(float x, float /*y*/, float z, Engine::Vector3& hitPoint, Engine::Vector3& hitNormal) {
  // The ray starts at a fixed height above the terrain, so the y passed in is ignored.
  const bool available = IsLocationAvailable(x, objectPositionCheck_, z);
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast({x, objectPositionCheck_, z}, Engine::Vector3::down(), hit, kRunRayLength,
                                GetLayer::TouchCollision(true)))
    return false;
  // With a terrain, its own height is used and not that of the hit, so an object over a rock or
  // other collider is still set on the ground.
  const float height = terrain_ ? terrain_->SampleHeight(hit.point) : hit.point.y;
  // The outputs are filled even when the spot is then refused, so callers may use them only after
  // a true result.
  hitPoint = {hit.point.x, height, hit.point.z};
  hitNormal = hit.normal;
  return available && height > kRunMinGroundHeight;
}

void MazeRunnerGame::AddUsedSpawnLocation(Engine::Vector3 point) {
  // The height stored is the common check height; the distance test reads x and z alone.
  usedSpawnLocations.push_back({point.x, objectPositionCheck_, point.z});
}

void MazeRunnerGame::InitRandomLogic() {
  DBG_LOG("Seed: " + Invariant::ToString(rndSeed_));
  // Restarting the generator from the seed makes the draws repeatable for that seed. The second
  // one starts at seed + 1 to give a different sequence.
  _random.emplace(rndSeed_);
  _randomExternal.emplace(rndSeed_ + 1);
  depositInfos.clear();
  chestInfos.clear();
  interactableInfos.clear();
  objectiveInfos.clear();
  usedSpawnLocations.clear();

  terrain_ = Engine::Terrain::activeTerrain();
  const std::shared_ptr<Engine::TerrainData> data = terrain_ ? terrain_->terrainData() : nullptr;
  terrainSize_ = data ? data->size() : Engine::Vector3{};
  // One unit above the terrain's height, so that the downward rays start over the highest ground.
  objectPositionCheck_ = terrainSize_.y + 1;
  if (data) {
    const Engine::Vector3 origin = terrain_->transform()->position();
    // Tree positions are fractions of the terrain's size, hence the scaling: 0.5 along a width of
    // 200 is 100 from the terrain's origin. Trees are entered first so that nothing random is put
    // on top of them.
    for (const Engine::TreeInstance& tree : data->treeInstances())
      AddUsedSpawnLocation(origin + Engine::Vector3::Scale(tree.position, terrainSize_));
  }

  if (Engine::Transform* deposits = terrainDeposit.get())
    for (int i = 0; i < deposits->childCount(); ++i) {
      const Engine::Transform* point = deposits->GetChild(i);
      SpawnInfo info;
      info.position = point->position();
      info.rotation = point->rotation();
      // The child's order is the deposit's index, so reordering the children in the scene changes
      // which deposit a message refers to. Deposits are taken as laid out, with no distance test.
      info.index = i;
      depositInfos.push_back(info);
      AddUsedSpawnLocation(info.position);
    }

  std::vector<Engine::Transform*> candidates;
  if (Engine::Transform* chests = terrainChest.get())
    for (int i = 0; i < chests->childCount(); ++i) candidates.push_back(chests->GetChild(i));
  // The shuffle decides which of the possible places are used, so it has to come before the loop
  // that takes them in order.
  RandomizeList(candidates);
  // Runs on across all chests, so each candidate is tried at most once. One that is refused is not
  // tried again; as places only fill up, it would be refused again.
  size_t next = 0;
  for (int32_t k = 0; k < chestsToSpawn_; ++k) {
    bool placed = false;
    while (next < candidates.size() && !placed) {
      Engine::Transform* candidate = candidates[next++];
      const Engine::Vector3 at = candidate->position();
      Engine::Vector3 point, normal;
      if (!RayCast(at.x, at.y, at.z, point, normal)) continue;
      // The marker itself is moved onto the ground, and its rotation is taken for the chest.
      candidate->SetPosition(point);
      SpawnInfo info;
      info.position = point;
      info.rotation = candidate->rotation();
      info.index = k;
      info.normal = normal;
      chestInfos.push_back(info);
      AddUsedSpawnLocation(point);
      placed = true;
    }
    if (!placed) {
      Dbg::LogError("Not enough chest spawn points to spawn all required chests! " + Invariant::ToString(k) + "/" +
                    Invariant::ToString(chestsToSpawn_) + " spawned");
      // The candidates are used up, so further chests would fail too. The run goes on with fewer,
      // and the indexes of those placed still run from 0 without a gap.
      break;
    }
  }

  const std::shared_ptr<MazeDef> maze = mazeDef();
  PlacePlacementRecords(maze ? maze->defID : std::string("none"));

  // Sized to match the infos, because the Spawn methods write to the slot given by the info's
  // index. Slots stay empty until their object exists.
  runDeposits.assign(depositInfos.size(), {});
  runChests.assign(chestInfos.size(), {});
  runInteractables.assign(interactableInfos.size(), {});
  runObjectives.assign(objectiveInfos.size(), {});
}

void MazeRunnerGame::PlacePlacementRecords(const std::string& mazeName) {
  const std::shared_ptr<MazeDef> maze = mazeDef();
  RunData empty;
  // Without loaded templates an empty record stands in, so the template lists below are empty
  // rather than missing.
  RunData& templates = runData_ ? *runData_ : empty;
  // The yaw comes from Engine::Random and not from the seeded generator, so the seed does not
  // determine it and the layout's sequence is not advanced.
  const auto templateYaw = [](bool randomRotation) { return randomRotation ? Engine::Random::value() * 360 : 0.0f; };
  int32_t placed = 0;
  int32_t attempts = 0;
  while (placed < objectivesToSpawn_) {
    // Counts failures in a row, since a success sets it back to 0. With a limit of 100, the 101st
    // try without a success gives up, which keeps a crowded terrain from looping forever. What was
    // placed by then is kept.
    if (++attempts > maxPlacementAttempts) {
      Dbg::LogError("Forest run placement of maze " + mazeName + " gave up after " +
                    Invariant::ToString(maxPlacementAttempts) + " attempts with " + Invariant::ToString(placed) + "/" +
                    Invariant::ToString(objectivesToSpawn_) + " objectives placed");
      return;
    }
    // Both values are fractions of the terrain's size: 0.25 on a width of 200 gives x = 50. Points
    // that miss the ground are simply tried again, and those failed tries use up draws as well.
    const float rx = Randomize(false, -1.0f, 1.0f);
    const float rz = Randomize(false, -1.0f, 1.0f);
    // The roll is drawn only after the first 11 objectives. Without a maze the probability is 0,
    // which no roll falls below, so the interactable branch can rely on the maze being there.
    const bool interactable =
        placed >= kRunPlainObjectivesFirst && Randomize(false, 0.0f, 1.0f) < (maze ? maze->interactableProbability : 0);
    Engine::Vector3 point, normal;
    if (!RayCast(rx * terrainSize_.x, objectPositionCheck_, rz * terrainSize_.z, point, normal)) continue;
    Engine::NavMeshHit nav;
    if (!Engine::NavMesh::SamplePosition(point, nav, kRunNavSearch, Engine::NavMesh::kAllAreas)) continue;
    // The record uses the nearest point on the navigation mesh, not the ray's hit, so that players
    // can walk to it.
    const Engine::Vector3 spot = nav.position;
    const Engine::Vector3 spotNormal = nav.normal;
    attempts = 0;
    if (interactable) {
      // Both rolls are drawn up front, so the number of draws up to here is the same for each kind
      // of interactable.
      const float rs = Randomize(false, 0.0f, 1.0f);
      const float rt = Randomize(false, 0.0f, 1.0f);
      SpawnInfo info;
      info.position = spot;
      info.index = static_cast<int32_t>(interactableInfos.size());
      info.normal = spotNormal;
      int32_t count = 1;
      int32_t forced = -1;
      float yaw = 0;
      const std::vector<RunData::InteractableInfo>* list = nullptr;
      // Social is tried first, then multi-touch, then the plain kind; a kind with no templates
      // passes on to the next. If none has a template, the count stays 1 and one objective is
      // still placed with the interactable.
      if (rs < maze->interactableSocialProbability && !templates.interactableSocialInfo.empty()) {
        info.interactableType = EInteractableType::SOCIAL;
        list = &templates.interactableSocialInfo;
        count = Randomize(false, maze->minInteractableSocialObjectives, maze->maxInteractableSocialObjectives);
      } else if (rt < maze->interactableTouchProbability && !templates.interactableMultiTouchInfo.empty()) {
        info.interactableType = EInteractableType::MULTITOUCH;
        list = &templates.interactableMultiTouchInfo;
        count = Randomize(false, maze->minInteractableTouchObjectives, maze->maxInteractableTouchObjectives);
      } else if (!templates.interactableInfo.empty()) {
        list = &templates.interactableInfo;
        count = Randomize(false, maze->minInteractableObjectives, maze->maxInteractableObjectives);
      }
      if (list) {
        // Picked with Engine::Random, so the seed does not fix which template appears. The index
        // refers to the list for the chosen kind, and SpawnInteractable must select that same
        // list.
        info.rndTemplateIndex = Engine::Random::Range(0, static_cast<int>(list->size()));
        const RunData::InteractableInfo& chosen = (*list)[static_cast<size_t>(info.rndTemplateIndex)];
        forced = chosen.forcedObjectiveIndex;
        yaw = templateYaw(chosen.randomRotation);
      }
      info.rotation = Engine::Quaternion::Euler({0, yaw, 0});
      for (int32_t j = 0; j < count; ++j) {
        SpawnInfo objective;
        objective.position = spot;
        // Objectives are numbered straight on: with 12 placed and a count of 3 these get 12, 13
        // and 14, and the next one gets 15. The numbers therefore match the positions in
        // objectiveInfos.
        objective.index = placed + j;
        // -1 stands for no forced template and becomes template 0.
        objective.rndTemplateIndex = std::max(forced, 0);
        objective.normal = spotNormal;
        // Kept in both lists: the interactable knows its own objectives, and SpawnObjectives finds
        // them in the common list.
        info.objectiveSpawnInfos.push_back(objective);
        objectiveInfos.push_back(objective);
      }
      interactableInfos.push_back(std::move(info));
      // This can go past the target: 29 of 30 placed plus a count of 3 gives 32. The object list
      // is sized from the infos afterwards, so the extra ones have slots.
      placed += count;
    } else {
      const std::vector<int32_t>& valid = templates.GetValidObjectiveIndexes();
      SpawnInfo info;
      info.position = spot;
      info.index = placed;
      info.normal = spotNormal;
      if (!valid.empty()) info.rndTemplateIndex = valid[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(valid.size())))];
      // Checked against the list's size before use; with no such template the objective is left
      // unrotated.
      const auto tpl = static_cast<size_t>(info.rndTemplateIndex);
      info.rotation = Engine::Quaternion::Euler(
          {0, templateYaw(tpl < templates.objectiveInfo.size() && templates.objectiveInfo[tpl].randomRotation), 0});
      objectiveInfos.push_back(info);
      ++placed;
    }
    // Marks the spot as taken for later draws; an interactable and its objectives share one entry.
    AddUsedSpawnLocation(spot);
  }
}

void MazeRunnerGame::SpawnDeposits() {
  // The first template serves for all deposits; without it the run has none, and GetRunDeposit
  // will find nothing.
  if (!runData_ || runData_->depositInfo.empty() || !runData_->depositInfo.front().gameObjectReference) return;
  const Engine::GameObject& tpl = *runData_->depositInfo.front().gameObjectReference;
  for (const SpawnInfo& info : depositInfos) {
    Engine::GameObject* made = Engine::GameObject::Instantiate(tpl, gameplayParent());
    made->transform()->SetPositionAndRotation(info.position, info.rotation);
    made->transform()->SetLocalScale(Engine::Vector3::one());
    made->transform()->SetLocalPosition(info.position);
    // The search includes inactive children. Only an object with the component gets a slot and can
    // be reached by a "deposit" message.
    if (MazeRunner::RunDeposit* deposit = made->GetComponentInChildren<MazeRunner::RunDeposit>(true)) {
      deposit->Setup(info);
      runDeposits[static_cast<size_t>(info.index)] = deposit;
    }
  }
}

void MazeRunnerGame::SpawnChests() {
  if (!runData_ || runData_->chestInfo.empty() || !runData_->chestInfo.front().gameObjectReference) return;
  const Engine::GameObject& tpl = *runData_->chestInfo.front().gameObjectReference;
  for (const SpawnInfo& info : chestInfos) {
    Engine::GameObject* made = Engine::GameObject::Instantiate(tpl, gameplayParent());
    Engine::Transform* at = made->transform();
    at->SetPositionAndRotation(info.position, info.rotation);
    at->SetLocalScale(Engine::Vector3::one());
    at->SetLocalPosition(info.position);
    made->SetName("Chest " + Invariant::ToString(info.index) + " = " + RunPosition(info.position));
    if (MazeRunner::RunChest* chest = made->GetComponentInChildren<MazeRunner::RunChest>(true)) {
      chest->Setup(info);
      runChests[static_cast<size_t>(info.index)] = chest;
    }
    // Leans the chest from its own up direction to the ground's normal, applied on top of the
    // present rotation so that its heading is kept.
    at->SetRotation(Engine::Quaternion::FromToRotation(at->up(), info.normal) * at->rotation());
  }
}

MazeRunner::RunObjective* MazeRunnerGame::SpawnObjective(const SpawnInfo& info) {
  // The index is also the slot, so it has to lie inside the list sized by InitRandomLogic.
  if (info.index < 0 || static_cast<size_t>(info.index) >= runObjectives.size()) {
    Dbg::LogError("SpawnObjective Bad Index " + Invariant::ToString(info.index) + " * " +
                  Invariant::ToString(static_cast<int32_t>(runObjectives.size())));
    return nullptr;
  }
  // A negative template index turns into a huge number in the cast and is refused by the same
  // comparison.
  if (!runData_ || static_cast<size_t>(info.rndTemplateIndex) >= runData_->objectiveInfo.size()) return nullptr;
  const RunData::ObjectiveInfo& tpl = runData_->objectiveInfo[static_cast<size_t>(info.rndTemplateIndex)];
  // The low-quality model is optional; without one, weaker devices get the high-quality model too.
  const Engine::Ref<Engine::GameObject>& model =
      lowQualityObjective() && tpl.objectiveLQ ? tpl.objectiveLQ : tpl.objectiveHQ;
  if (!model) return nullptr;
  Engine::GameObject* made = Engine::GameObject::Instantiate(*model, gameplayParent());
  // Raised by half a unit so that the objective floats above the ground point.
  made->transform()->SetPositionAndRotation(info.position + Engine::Vector3{0, 0.5f, 0}, info.rotation);
  made->transform()->SetLocalScale(Engine::Vector3::one());
  MazeRunner::RunObjective* objective = made->GetComponentInChildren<MazeRunner::RunObjective>(true);
  if (!objective) return nullptr;
  objective->gameObject()->SetName("Objective " + Invariant::ToString(info.index) + " = " + RunPosition(info.position));
  objective->Setup(info);
  // Overwrites whatever the slot held, so an objective respawned after a player left is found
  // under its old index.
  runObjectives[static_cast<size_t>(info.index)] = objective;
  return objective;
}

void MazeRunnerGame::SpawnObjectives() {
  if (!runData_ || runData_->objectiveInfo.empty()) return;
  // The objectives that belong to interactables are in this list as well, so they are spawned here
  // and not by SpawnInteractable.
  for (const SpawnInfo& info : objectiveInfos) SpawnObjective(info);
  if (runData_->interactableInfo.empty()) return;
  for (const SpawnInfo& info : interactableInfos) SpawnInteractable(info);
}

MazeRunner::RunInteractable* MazeRunnerGame::SpawnInteractable(const SpawnInfo& info) {
  if (!runData_ || info.index < 0 || static_cast<size_t>(info.index) >= runInteractables.size()) return nullptr;
  // The kind selects the same list the template index was drawn from in PlacePlacementRecords.
  const std::vector<RunData::InteractableInfo>& list =
      info.interactableType == EInteractableType::SOCIAL       ? runData_->interactableSocialInfo
      : info.interactableType == EInteractableType::MULTITOUCH ? runData_->interactableMultiTouchInfo
                                                               : runData_->interactableInfo;
  const auto tpl = static_cast<size_t>(std::max(info.rndTemplateIndex, 0));
  if (tpl >= list.size() || !list[tpl].gameObjectReference) return nullptr;
  Engine::GameObject* made = Engine::GameObject::Instantiate(*list[tpl].gameObjectReference, gameplayParent());
  Engine::Transform* at = made->transform();
  at->SetPositionAndRotation(info.position, info.rotation);
  // Indexed by the enum's value, so the names must stay in the order of EInteractableType.
  static constexpr const char* kKindNames[] = {"NONE", "SOCIAL", "MULTITOUCH"};
  made->SetName(std::string(kKindNames[static_cast<size_t>(info.interactableType)]) + " " + Invariant::ToString(info.index) +
                " = " + RunPosition(info.position));
  MazeRunner::RunInteractable* interactable = made->GetComponentInChildren<MazeRunner::RunInteractable>(true);
  if (interactable) {
    interactable->Setup(info);
    runInteractables[static_cast<size_t>(info.index)] = interactable;
  }
  // Position and tilt are set after Setup, so this is the pose the object ends up with.
  at->SetPosition(info.position);
  at->SetRotation(Engine::Quaternion::FromToRotation(at->up(), info.normal) * at->rotation());
  return interactable;
}

MazeRunner::RunObjective* MazeRunnerGame::GetObjectiveByInfo(const SpawnInfo& info) const {
  return RunFirstWithIndex(runObjectives, info.index);
}

const SpawnInfo* MazeRunnerGame::GetObjectiveSpawnInfo(int32_t index) const {
  // The pointer leads into the generated lists and holds until InitRandomLogic fills them again.
  for (const SpawnInfo& info : objectiveInfos)
    if (info.index == index) return &info;
  for (const SpawnInfo& interactable : interactableInfos)
    for (const SpawnInfo& info : interactable.objectiveSpawnInfos)
      if (info.index == index) return &info;
  return nullptr;
}

int32_t MazeRunnerGame::GetIndex(const MazeRunner::RunObjective* objective) {
  // -1 stands for a missing object or one not set up yet. Generated indexes start at 0, so -1
  // matches none of them and the lookups in the handlers find nothing. The overloads below follow
  // the same rule.
  return objective && objective->spawnInfo() ? objective->spawnInfo()->index : -1;
}
int32_t MazeRunnerGame::GetIndex(const MazeRunner::RunChest* chest) {
  return chest && chest->spawnInfo() ? chest->spawnInfo()->index : -1;
}
int32_t MazeRunnerGame::GetIndex(const MazeRunner::RunInteractable* interactable) {
  return interactable && interactable->spawnInfo() ? interactable->spawnInfo()->index : -1;
}
int32_t MazeRunnerGame::GetIndex(const MazeRunner::RunDeposit* deposit) {
  return deposit && deposit->spawnInfo() ? deposit->spawnInfo()->index : -1;
}

MazeRunner::RunDeposit* MazeRunnerGame::GetRunDeposit(int32_t index) {
  MazeRunner::RunDeposit* deposit = RunFirstWithIndex(runDeposits, index);
  // The miss is logged here, but the caller still has to test for null.
  if (!deposit) Dbg::LogError("GetRunDeposit - NULL");
  return deposit;
}

void MazeRunnerGame::RunReady() {
  // Without a server there is no one to report to, as Generate has already started the countdown
  // itself.
  if (IsNetworked()) Send({"ready"});
}

void MazeRunnerGame::ForceColours() {
  const LevelDef* level = RoomManager::currentLevelDef.get();
  if (!level || !level->forcedColors || level->forcedColors->empty()) return;
  std::vector<const RunPlayer*> players;
  for (const RunPlayer& player : runPlayers) players.push_back(&player);
  // Sorting by id makes the colours independent of the order in which avatars were recorded: ids
  // 12 and 7 with colours A and B give A to 7 and B to 12. Pointers are sorted, so runPlayers
  // keeps its own order.
  std::sort(players.begin(), players.end(), [](const RunPlayer* a, const RunPlayer* b) { return a->playerId < b->playerId; });
  const std::vector<std::string>& colours = *level->forcedColors;
  for (size_t i = 0; i < colours.size() && i < players.size(); ++i) {
    const std::shared_ptr<ColorDef> colour = ColorChartData::GetDefWithDefID(colours[i], false);
    ActorBase* avatar = players[i]->actorBase.get();
    // An unknown colour or a missing avatar uses up its position; the following players keep the
    // colours they would have had.
    if (!colour || !avatar) continue;
    if (ActorMesh* mesh = avatar->Mesh()) mesh->SetBodyColor(1, colour);
  }
}

// The run keeps its own copy of the loaded record (its template handles included), so the bundle
// store may unload the asset while the run goes on.
void MazeRunnerGame::SetMazeDeets(const std::string& path) {
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  if (!bundles) return;
  // Loading can outlast the game, so the callback holds a reference it can test and not the bare
  // pointer.
  Engine::Ref<MazeRunnerGame> self(this);
  StartCoroutine(bundles->LoadBundledAsset<RunData>(
      path,
      [self](RunData* loaded) {
        // On failure runData_ stays empty, and Generate goes on waiting until its time limit ends
        // the run.
        if (!loaded) Dbg::LogError("runData is NULL");
        if (MazeRunnerGame* game = self.get(); game && loaded) game->runData_ = std::make_shared<RunData>(*loaded);
      },
      BundleLoadType::LoadAsset, BundleQueue::Default, AssetQualityLevel::None));
}

void MazeRunnerGame::LeaveWithoutData() {
  Dbg::LogError("runData is NULL: the maze data did not arrive within " +
                Invariant::ToString(runDataTimeoutSeconds) + " s; leaving the run");
  ExitGame();
}

Engine::Routine MazeRunnerGame::Generate() {
  // Both MStart and HandleStartMessage can start this; the second start ends here, so nothing is
  // generated twice.
  if (std::exchange(generating_, true)) co_return;
  // The game can be destroyed during any yield. From here on, the reference has to be tested after
  // a yield before members are touched.
  Engine::Ref<MazeRunnerGame> self(this);
  if (playerBlocker) playerBlocker->SetActive(true);
  initialized_ = false;
  ChatXtHandler::ClearHostPvp();
  ChatXtHandler::ClearActiveEmote();
  ChatXtHandler::ClearPersistentEmote();
  const Engine::Vector3 g = Engine::Physics::gravity();
  // Changes the vertical part alone; MOnDestroy restores the full earlier value.
  Engine::Physics::SetGravity({g.x, gravity, g.z});
  co_yield nullptr;
  CoreSharedUtils::ClearAssets(false, true);
  co_yield nullptr;

  if (!runData_) {
    const std::shared_ptr<MazeDef> maze = mazeDef();
    const std::shared_ptr<BundleIDDef> bundle = maze ? BundleIDChartData::GetDefWithDefID(maze->bundleIdRef, false) : nullptr;
    if (bundle) self->SetMazeDeets(bundle->path);
    // The limit is measured in real time. If no bundle was found, no load starts and the wait
    // likewise ends in LeaveWithoutData.
    const double giveUp = Engine::Time::realtimeSinceStartupAsDouble() + runDataTimeoutSeconds;
    while (self && !self->runData_) {
      if (Engine::Time::realtimeSinceStartupAsDouble() >= giveUp) {
        self->LeaveWithoutData();
        co_return;
      }
      co_yield nullptr;
    }
    if (!self) co_return;
  }

  if (const std::shared_ptr<MazeDef> maze = mazeDef()) {
    objectivesToSpawn_ = maze->GetMaxObjectives();
    chestsToSpawn_ = maze->GetMaxChests();
    // An expedition's target is its delivery goal, which can differ from the number of objectives
    // spawned.
    objectivesTotal_ = isPetExpedition ? maze->secondaryObjectiveGoal : objectivesToSpawn_;
  }
  startingVariablesSet_ = true;
  // Needs the seed, the loaded templates and the two spawn counts set above, and must come before
  // the Spawn methods, which read its infos and fill its slots.
  InitRandomLogic();
  DBG_LOG("#MazeRunner# Generated " + Invariant::ToString(static_cast<int32_t>(objectiveInfos.size())) +
          " objectives, " + Invariant::ToString(static_cast<int32_t>(chestInfos.size())) + " chests, " +
          Invariant::ToString(static_cast<int32_t>(depositInfos.size())) + " deposits, " +
          Invariant::ToString(static_cast<int32_t>(interactableInfos.size())) + " interactables");

  while (self && !(Avatar_Local::instance() && AvatarManager::instance())) co_yield nullptr;
  if (!self) co_return;
  FeatureWindows::DisableNameBar(Avatar_Local::instance());
  if (!self->IsNetworked()) {
    // Countdown and clock start together here, so the countdown's 5 s come off the run: of a
    // 3-minute timer 175 s are left when the blocker goes. A networked run gets both from
    // messages.
    self->countdownGameplay_ = kRunCountdownSeconds;
    self->SetRunClock();
  }
  self->StartCoroutine(OnPlayerLeft(self));
  co_yield nullptr;
  if (!self) co_return;
  // The spawning is split over several frames to spread the cost, with a test after each yield in
  // case the game has gone.
  self->SpawnDeposits();
  co_yield nullptr;
  if (!self) co_return;
  self->SpawnChests();
  co_yield nullptr;
  if (!self) co_return;
  self->SpawnObjectives();
  co_yield nullptr;
  if (!self) co_return;
  CoreSharedUtils::ClearAssets(false, true);
  self->StartCoroutine(SetRunPlayers(self));
  // Gives SetRunPlayers a few frames to record the avatars present, because ForceColours reaches
  // only players already in the list.
  co_yield nullptr;
  co_yield nullptr;
  co_yield nullptr;
  if (!self) co_return;
  self->ForceColours();
  if (LevelBase* level = LevelBase::instance()) level->SetDelayLoad(false);
  self->initialized_ = true;
  // Sent last, so the server hears of readiness only after all objects are spawned and can be
  // addressed by index.
  self->RunReady();
}

}  // namespace MiniGames::MazeRunner
