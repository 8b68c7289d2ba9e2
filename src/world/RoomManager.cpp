/*
 * Moves the player between levels: asks the server for a room, loads the level's bundles and
 * scenes once the join succeeds, and places the local avatar. LoadLevel starts a routine that
 * sends the join request under a watchdog; the reply handler stops the watchdog and starts
 * ActuallyLoadLevel, which calls InitCurrentLevel when scene and camera are ready. The main menu
 * and editor levels skip the join. These steps share the static current level and room name, which
 * a program without a manager fills through a separate pair of join handlers.
 */
#include "world/RoomManager.h"

#include <algorithm>
#include <utility>

#include "content/CoreBundleManager.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/scenes/CoreLevelManager.h"
#include "core/CoreLoadingManager.h"
#include "core/CoreLocalSaveManager.h"
#include "core/Core.h"
#include "core/GlobalSettingsManager.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LevelDef.h"
#include "data/defs/ManifestDef.h"
#include "data/charts/MiniGameChartData.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/connection/AccountListManager.h"
#include "net/connection/LoginHelper.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "net/replies/XtRouter.h"
#include "net/replies/room/RoomJoinFailedMessage.h"
#include "net/replies/minigame/LobbyMessages.h"
#include "net/requests/DenItemXtHandler.h"
#include "net/requests/LobbyXtHandler.h"
#include "net/requests/RoomXtHandler.h"
#include "net/requests/TradeXtHandler.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/IHud.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "world/FlyingUtils.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"
#include "world/LevelBase.h"
#include "world/LevelGate.h"
#include "world/PlayerCamera.h"
// The set-up places, releases and destroys the local avatar, applies the touch mode, starts a
// mini-game level's game and leaves a run lobby through the seams the higher layers define.
#include "ui/framework/DebugPanel.h"
#include "world/ITouchManager.h"
#include "world/RoomAvatarSeam.h"
#include "world/RoomMiniGameSeam.h"

namespace {

constexpr const char* kStartLevel = "1470";
constexpr const char* kLevelsRoot = "/Levels/";
constexpr const char* kMainUiBundle = "/Levels/Main/UI";
constexpr const char* kMainUiScene = "Main_UI";
constexpr const char* kHudLoadingGlobal = "76623";
constexpr const char* kAstronautList = "71929";
constexpr const char* kLevelAnalytics = "17459";
constexpr const char* kJoinRefusedText = "17102";
constexpr const char* kJoinTimeoutText = "32965";
constexpr const char* kDownloadLabel = "20306";
constexpr const char* kEpicDenLevel = "28929";
constexpr const char* kStoreVersion = "17379";
constexpr const char* kLoginWindow = "UI_Window_Account_Login";
constexpr float kJoinTimeoutSeconds = 15;
constexpr float kSpawnSearchRadius = 50;
// A bit mask, not an index: 1 << 0 is 1, so only area 0 counts when a spawn point is moved onto
// the nav mesh.
constexpr int kWalkableArea = 1 << 0;
// In force while a level loads; InitCurrentLevel changes to kWorldGravity for world-like levels,
// while others, the tutorial among them, keep this one.
const Engine::Vector3 kLoadingGravity{0, -9.81f, 0};
const Engine::Vector3 kWorldGravity{0, -20, 0};

bool TypeIn(ELevelType type, std::initializer_list<ELevelType> set) {
  return std::find(set.begin(), set.end(), type) != set.end();
}

// Given to the message router as a plain function pointer, so it reads the static level and needs
// no manager. With no level it answers -1.
int32_t CurrentLevelType() {
  return RoomManager::currentLevelDef ? static_cast<int32_t>(RoomManager::currentLevelDef->levelType) : -1;
}

// The join handling of a program without a manager.
void OnJoinSuccess(RoomJoinSuccessMessage& message) {
  if (!message.LevelDef) return;
  RoomManager::CurrentRoomName = message.RoomName();
  RoomManager::LevelLoads().push_back(message.LevelDef->defID);
  RoomManager::SetCurrentLevel(message.LevelDef);
}

void OnJoinFailed(RoomJoinFailedMessage& message) {
  RoomManager::JoinFailures().push_back(message.ErrorDefId.value_or(kJoinRefusedText));
}

KVRTWindow* Hud() { return KVRTWindowManager::GetWindow("UI_HUD"); }

void SetHudActive(bool active) {
  if (KVRTWindow* hud = Hud()) SharedUtils::SetActiveUI(hud->gameObject(), active);
}

void ToggleHudColliders() {
  if (IHud* hud = IHud::instance()) hud->ToggleBoxColliders(true, false);
}

std::shared_ptr<AvatarDef> CurrentAvatarDef() {
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  return me && me->CurrentAvInfo ? me->CurrentAvInfo->Def() : nullptr;
}

std::string LocalizedLevelName(const LevelDef* def) {
  return def ? LocalizationChartData::GetString(def->localizedNameID) : std::string();
}

GCR* Runner() { return GCR::instance(); }

const char* CameraModeName(PlayerCameraMode mode) {
  switch (mode) {
    case PlayerCameraMode::TargetLocalPlayer: return "TargetLocalPlayer";
    case PlayerCameraMode::TargetTransform: return "TargetTransform";
    case PlayerCameraMode::DenCustomize: return "DenCustomize";
    case PlayerCameraMode::GameControlled: return "GameControlled";
    case PlayerCameraMode::SmoothStop: return "SmoothStop";
    case PlayerCameraMode::TargetLocalPlayerNoCollide: return "TargetLocalPlayerNoCollide";
    case PlayerCameraMode::TargetTransformNoCollide: return "TargetTransformNoCollide";
    case PlayerCameraMode::HotSpot: return "HotSpot";
    case PlayerCameraMode::TargetLocalPlayerTerrain: return "TargetLocalPlayerTerrain";
    case PlayerCameraMode::ManualCameraControl: return "ManualCameraControl";
    case PlayerCameraMode::Off: return "Off";
  }
  return "?";
}

std::string PlaceText(const Engine::Vector3& p) {
  return Invariant::ToString(p.x) + " " + Invariant::ToString(p.y) + " " + Invariant::ToString(p.z);
}

// Where a finished load left the player, for the development log.
std::string ArrivalText() {
  std::string text = "avatar ";
  if (Engine::Transform* avatar = RoomAvatarSeam::LocalTransform()) {
    text += "at " + PlaceText(avatar->position());
    text += RoomAvatarSeam::LocalBodyBuilt() ? ", body built" : ", no body";
  } else {
    text += "none";
  }
  const PlayerCamera* camera = PlayerCamera::instance();
  return text + ", camera " + (camera ? CameraModeName(camera->Mode()) : "none");
}

}  // namespace

std::string ToString(ELevelType type) {
  switch (type) {
    case ELevelType::WORLD: return "WORLD";
    case ELevelType::MINIGAME: return "MINIGAME";
    case ELevelType::DEN: return "DEN";
    case ELevelType::LOBBY: return "LOBBY";
    case ELevelType::TUTORIAL: return "TUTORIAL";
    case ELevelType::PARTY: return "PARTY";
    case ELevelType::WORLDGAME: return "WORLDGAME";
    case ELevelType::QUEST: return "QUEST";
    case ELevelType::QUEST_STAGING: return "QUEST_STAGING";
    case ELevelType::HIDEOUT: return "HIDEOUT";
    case ELevelType::PETPARTY: return "PETPARTY";
    case ELevelType::SOCIAL_EXPANSE: return "SOCIAL_EXPANSE";
    case ELevelType::FACTION: return "FACTION";
    case ELevelType::MAIN_MENU: return "MAIN_MENU";
    case ELevelType::EDITOR: return "EDITOR";
  }
  return std::to_string(static_cast<int32_t>(type));
}

// --- class-level entries ---

void RoomManager::LoadLevel(const std::string& levelDefID) {
  // Recorded first, so a program without a manager or routine runner can still read what was asked
  // for, though nothing is loaded. MStart calls LoadLevelRoutine directly and leaves no entry
  // here.
  LevelLoads().push_back(levelDefID);
  RoomManager* manager = instance();
  GCR* gcr = Runner();
  if (manager && gcr) gcr->StartCoroutine(manager->LoadLevelRoutine(levelDefID));
}

void RoomManager::LoadLevelSingle(const std::string& sceneName) { CoreLevelManager::LoadLevelSingle(sceneName); }
void RoomManager::LoadLevelAdditive(const std::string& sceneName) { CoreLevelManager::LoadLevelAdditive(sceneName); }

// Keeps the id and the def in step: both set or both empty. The id is copied before the move,
// because level is empty afterwards.
void RoomManager::SetCurrentLevel(std::shared_ptr<LevelDef> level) {
  currentLevelID = level ? std::optional<std::string>(level->defID) : std::nullopt;
  currentLevelDef = std::move(level);
}

// Removes its handlers before adding them, so a second call does not make one join count twice.
// ListenForOwnJoins takes them off again when a manager takes over.
void RoomManager::ListenForJoins() {
  StopListeningForJoins();
  CoreMessageManager::AddListener<RoomJoinSuccessMessage>(NetworkEventID::OnJoinRoomSuccess, &OnJoinSuccess);
  CoreMessageManager::AddListener<RoomJoinFailedMessage>(NetworkEventID::OnJoinRoomFailed, &OnJoinFailed);
  Xt::RouteSeams::currentLevelType = &CurrentLevelType;
}

void RoomManager::StopListeningForJoins() {
  CoreMessageManager::RemoveListener<RoomJoinSuccessMessage>(NetworkEventID::OnJoinRoomSuccess, &OnJoinSuccess);
  CoreMessageManager::RemoveListener<RoomJoinFailedMessage>(NetworkEventID::OnJoinRoomFailed, &OnJoinFailed);
  // Cleared only while it still points at CurrentLevelType, so a hook set by other code survives.
  if (Xt::RouteSeams::currentLevelType == &CurrentLevelType) Xt::RouteSeams::currentLevelType = nullptr;
}

void RoomManager::ResetStatics() {
  startScene = "Main";
  currentLevelID.reset();
  currentLevelDef.reset();
  CurrentRoomName.clear();
  CurrentDenUserName.clear();
  for (auto* recorded : {&LevelLoads(), &Teleports(), &LevelSwitches(), &DenLoads(), &MinigameLoads(), &JoinFailures()})
    recorded->clear();
}

// --- properties ---

std::string RoomManager::CurrentLevelID() const { return currentLevelDef ? currentLevelDef->defID : std::string(); }

void RoomManager::SetCurrentLevelID(const std::string& id) { SetCurrentLevel(LevelChartData::GetDefWithDefID(id)); }

// Only the id is kept between levels; the def is looked up on each call, and an empty id gives
// null.
std::shared_ptr<LevelDef> RoomManager::PreviousLevelDef() const {
  return PreviousLevelID.empty() ? nullptr : LevelChartData::GetDefWithDefID(PreviousLevelID, false);
}

void RoomManager::SetPreviousLevelDef(const std::shared_ptr<LevelDef>& def) { PreviousLevelID = def ? def->defID : ""; }

// Narrower than the world branch of InitCurrentLevel: FACTION gets the HUD and world gravity there
// but answers false here.
bool RoomManager::IsWorld() const {
  return currentLevelDef && TypeIn(currentLevelDef->levelType, {ELevelType::WORLD, ELevelType::DEN, ELevelType::PARTY,
                                                                ELevelType::HIDEOUT, ELevelType::PETPARTY});
}

bool RoomManager::IsParty() const {
  return currentLevelDef && TypeIn(currentLevelDef->levelType, {ELevelType::PARTY, ELevelType::PETPARTY});
}

bool RoomManager::IsAlphaHideout() const {
  const std::string id = CurrentLevelID();
  for (const char* alpha : {"64648", "64649", "64650", "64651", "64652", "64653"})
    if (id == alpha) return true;
  return false;
}

// Reads the current level, so ActuallyLoadLevelFor calls it only after SetCurrentLevel. A missing
// list or no level gives false.
bool RoomManager::DoesLevelUseAstronautAnimation() const {
  const auto list = ListChartData::GetStringListWithDefID(kAstronautList);
  const std::string id = CurrentLevelID();
  return list && !id.empty() && std::find(list->begin(), list->end(), id) != list->end();
}

// --- start-up ---

void RoomManager::Init() { ListenForOwnJoins(); }

// Hands join messages over from the class-level handlers to this manager; with both sets on, one
// reply would be handled twice. listening_ lets Init and InitRoutine both call it with a single
// registration. The router hook is set last because StopListeningForJoins clears it.
void RoomManager::ListenForOwnJoins() {
  if (listening_) return;
  listening_ = true;
  StopListeningForJoins();
  CoreMessageManager::AddListener(NetworkEventID::OnJoinRoomSuccess, this, &RoomManager::Server_OnRoomJoinSuccess);
  CoreMessageManager::AddListener(NetworkEventID::OnJoinRoomFailed, this, &RoomManager::Server_OnRoomJoinFailed);
  CoreMessageManager::AddListener(NetworkEventID::OnMinigameJoin, this, &RoomManager::Server_OnMinigameJoin);
  Xt::RouteSeams::currentLevelType = &CurrentLevelType;
}

void RoomManager::StopListeningForOwnJoins() {
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener(NetworkEventID::OnJoinRoomSuccess, this, &RoomManager::Server_OnRoomJoinSuccess);
  CoreMessageManager::RemoveListener(NetworkEventID::OnJoinRoomFailed, this, &RoomManager::Server_OnRoomJoinFailed);
  CoreMessageManager::RemoveListener(NetworkEventID::OnMinigameJoin, this, &RoomManager::Server_OnMinigameJoin);
  // This listener is there only after LeaveRunLobby has asked for a leave. It was registered with
  // this manager, so it has to go before the manager does.
  if (listeningForLobbyLeave_) CoreMessageManager::RemoveListener(NetworkEventID::OnLobbyLeave, this, &RoomManager::OnLobbyLeave);
  listeningForLobbyLeave_ = false;
  if (Xt::RouteSeams::currentLevelType == &CurrentLevelType) Xt::RouteSeams::currentLevelType = nullptr;
}

void RoomManager::OnDestroy() {
  StopListeningForOwnJoins();
  SingletonManagerBase::OnDestroy();
}

// Loads one bundle on the Level queue and ends when that is done. No result comes back: without a
// bundle manager it logs and ends, and the caller goes on regardless.
Engine::Routine RoomManager::LoadBundle(std::string path) {
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  if (!bundles) {
    Dbg::LogError("No bundle manager to load " + path);
    co_return;
  }
  Engine::Routine load = bundles->LoadBundledAsset<Engine::Object>(path, {}, BundleLoadType::Level, BundleQueue::Level,
                                                                    AssetQualityLevel::Low);
  co_yield std::move(load);
}

// Brings up the main UI in a fixed order: its bundle, the scene, a frame for the scene to come up,
// and only then the unloading of the Level bundles. Unloading sooner could take the bundle away
// while the scene still needs it.
Engine::Routine RoomManager::InitRoutine() {
  co_yield nullptr;
  if (!CoreBundleManager::coreInstance()) co_yield nullptr;
  Engine::Routine ui = LoadBundle(kMainUiBundle);
  co_yield std::move(ui);
  LoadLevelAdditive(kMainUiScene);
  co_yield nullptr;
  CoreBundleManager::UnloadAllAssetBundles(BundleLoadType::Level, false);
  ListenForOwnJoins();
  co_yield nullptr;
}

void RoomManager::MStart() {
  std::shared_ptr<LevelDef> start = LevelChartData::GetDefWithDefID(kStartLevel);
  if (GCR* gcr = Runner()) gcr->StartCoroutine(LoadLevelRoutine(kStartLevel));
  if (start) startScene = start->EngineLevelName();
}

// --- LoadLevel ---

void RoomManager::LeaveRunLobby(std::function<void(bool)> callback, std::optional<std::string> levelDefID) {
  if (_callbackLeaveRunLobby) Dbg::LogError("Attempting to set another callback when one is already set");
  // The saved id is the level OnLobbyLeave loads once the lobby is left. An id unknown to the
  // chart is saved too; a mini-game or hideout id is not, and an earlier saved id then stays. No
  // id at all clears it.
  if (levelDefID) {
    const auto def = LevelChartData::GetDefWithDefID(*levelDefID, false);
    if (!def || !TypeIn(def->levelType, {ELevelType::MINIGAME, ELevelType::HIDEOUT})) _savedLevelID = *levelDefID;
  } else {
    _savedLevelID.clear();
  }
  // The callback's argument tells whether a lobby was left: false at once when there was none,
  // true later from OnLobbyLeave. The flag keeps the listener single, since a failed leave does
  // not remove it.
  if (RoomMiniGameSeam::InRunLobby()) {
    _callbackLeaveRunLobby = std::move(callback);
    if (!listeningForLobbyLeave_) {
      listeningForLobbyLeave_ = true;
      CoreMessageManager::AddListener(NetworkEventID::OnLobbyLeave, this, &RoomManager::OnLobbyLeave);
    }
    LobbyXtHandler::RequestLeave();
    return;
  }
  if (callback) callback(false);
}

void RoomManager::OnLobbyLeave(LobbyLeaveMessage& message) {
  // Taken out of the field first, so the callback runs at most once and may itself call
  // LeaveRunLobby. A moved-from std::function has unspecified content, hence the explicit null.
  std::function<void(bool)> waiting = std::move(_callbackLeaveRunLobby);
  _callbackLeaveRunLobby = nullptr;
  // A refused leave drops the callback uncalled but keeps the listener and the saved id, so a
  // later LeaveRunLobby can ask again.
  if (!message.Success) {
    Dbg::LogError("Failed OnLobbyLeave");
    return;
  }
  if (listeningForLobbyLeave_) CoreMessageManager::RemoveListener(NetworkEventID::OnLobbyLeave, this, &RoomManager::OnLobbyLeave);
  listeningForLobbyLeave_ = false;
  // The lobby is forgotten before the load starts, because LoadLevel's routine calls LeaveRunLobby
  // itself and asks InRunLobby again.
  RoomMiniGameSeam::ForgetRunLobby();
  if (waiting) waiting(true);
  if (!_savedLevelID.empty()) LoadLevel(_savedLevelID);
}

Engine::Routine RoomManager::LoadLevelRoutine(std::string levelDefID) {
  return LoadLevelFor(Engine::Ref<RoomManager>(this), std::move(levelDefID));
}

// Chooses by level type how a level is reached. Ordinary server levels only send a join here; the
// level itself loads later, from Server_OnRoomJoinSuccess. The main menu and editor load directly,
// or log in with a saved account instead. IsLevelFinishedLoading goes false here and true again
// when the level is loaded or the join fails.
Engine::Routine RoomManager::LoadLevelFor(Engine::Ref<RoomManager> self, std::string levelDefID) {
  DBG_LOG("#Room# LoadLevel " + levelDefID);
  CoreLoadingManager::SetLoadPending(true);
  bool leftAtOnce = false;
  self->LeaveRunLobby([&leftAtOnce](bool left) { leftAtOnce = left; }, levelDefID);
  if (leftAtOnce) co_return;
  self->IsLevelFinishedLoading = false;
  CoreLoadingManager::ShowProgressScreen();
  std::shared_ptr<LevelDef> def = LevelChartData::GetDefWithDefID(levelDefID, false);
  if (!def) {
    // Nothing can load: give the screen back instead of leaving it up for good.
    Dbg::LogError("RoomManager.LoadLevel: no level def with id " + levelDefID);
    CoreLoadingManager::SetLoadPending(false);
    self->IsLevelFinishedLoading = true;
    CoreLoadingManager::HideProgressScreen();
    co_return;
  }
  const ELevelType type = def->levelType;
  if (TypeIn(type, {ELevelType::MINIGAME, ELevelType::DEN, ELevelType::PARTY, ELevelType::HIDEOUT, ELevelType::PETPARTY})) {
    if (NetworkManager::IsFakeServerMode()) {
      RoomXtHandler::RequestJoinRoom(*def, false);
    } else {
      Dbg::LogError(ToString(type) + " level types are not loaded with LoadLevel");
    }
    co_return;
  }
  if (TypeIn(type, {ELevelType::MAIN_MENU, ELevelType::EDITOR})) {
    // All four conditions must hold to log in without the login screen: a first account, a token
    // in it, AutoLogin on, and noAutoLoginInEditor not set. If the settings are missing or of
    // another class, the cast gives null and the last condition counts as met.
    const std::optional<AccountListItem> account = AccountListManager::GetFirstAccount();
    const auto* settings = dynamic_cast<const GlobalSettingsManager*>(CoreGlobalSettingsManager::coreInstance());
    const bool noAutoLogin = settings && settings->noAutoLoginInEditor;
    if (account && !account->Token.empty() && NetworkManager::AutoLogin && !noAutoLogin) {
      self->IsLevelFinishedLoading = true;
      DBG_LOG("#Room# Logging in with the saved account " + account->Username);
      LoginHelper::LoginWithToken(account->Username, account->Token);
      co_return;
    }
    GCR* gcr = Runner();
    if (!gcr) co_return;
    Engine::Coroutine load = gcr->StartCoroutine(self->ActuallyLoadLevel(def, true));
    co_yield load;
    co_return;
  }
  if (type == ELevelType::TUTORIAL) co_return;
  // Started before the request goes out, so that a reply, however early, finds the watchdog and
  // can stop it.
  self->StartTimeoutForServerResponseOnLevelLoad();
  DBG_LOG("#Room# rj " + RoomXtHandler::RoomNameOfLevel(*def) + " 0");
  RoomXtHandler::RequestJoinRoom(*def, false);
}

// --- join replies ---

void RoomManager::Server_OnRoomJoinSuccess(RoomJoinSuccessMessage& message) {
  // The reply ends the watchdog; then the den and hideout fields are written anew, so that nothing
  // of the last room, such as its owner's name, carries over.
  StopTimeoutForServerResponseOnLevelLoad();
  CoreLoadingManager::SetQueueMessages(true);
  std::shared_ptr<LevelDef> def = message.LevelDef;
  IsEpicDen = false;
  IsVUZEEpicDen = false;
  CurrentDenUserName.clear();
  IsPackHideout = def && def->levelType == ELevelType::HIDEOUT;
  CurrentRoomName = message.RoomName();
  if (def && def->levelType == ELevelType::DEN) {
    // A saved FakeDen name swaps the level that is loaded, while the room name, and with it the
    // owner read below, stays the server's. A name the chart does not know changes nothing.
    const std::string fake = CoreLocalSaveManager::instance().GetString("FakeDen", true);
    if (!fake.empty())
      if (auto replaced = LevelChartData::GetDefWithDefName(fake, false)) def = replaced;
    if (!CurrentRoomName.empty()) {
      const auto epic = LevelChartData::GetDefWithDefID(kEpicDenLevel, false);
      // Epic den rooms start with the epic den's defName. The name is cut at | and #, then the
      // second piece at commas, and the second part is the owner. With the defName epic, the room
      // epic|7,sam#2 gives the pieces epic, 7,sam and 2, and so the owner sam. Too few pieces or
      // parts leave the owner empty and log a warning.
      if (epic && CurrentRoomName.starts_with(epic->defName)) {
        IsEpicDen = true;
        std::vector<std::string> pieces;
        std::string piece;
        for (char c : CurrentRoomName) {
          if (c == '|' || c == '#') {
            pieces.push_back(std::exchange(piece, std::string()));
          } else {
            piece += c;
          }
        }
        pieces.push_back(piece);
        std::vector<std::string> parts;
        if (pieces.size() >= 2 && !pieces[1].empty()) {
          std::string part;
          for (char c : pieces[1]) {
            if (c == ',') {
              parts.push_back(std::exchange(part, std::string()));
            } else {
              part += c;
            }
          }
          parts.push_back(part);
        }
        if (parts.size() >= 2)
          CurrentDenUserName = parts[1];
        else
          Dbg::LogWarning("Epic den room " + CurrentRoomName + " names no owner");
      } else if (CurrentRoomName.size() > 3) {
        // An ordinary den room name is three characters and then the owner: densam gives sam. The
        // size test above sends a name with nothing after them to the warning.
        CurrentDenUserName = CurrentRoomName.substr(3);
      } else {
        Dbg::LogWarning("Den room " + CurrentRoomName + " names no owner");
      }
    }
  }
  if (def && def->levelType == ELevelType::PARTY && !CurrentRoomName.empty()) {
    // A party counts as a VUZE epic den by its room name alone: VUZE_ followed by the epic den's
    // defName.
    const auto epic = LevelChartData::GetDefWithDefID(kEpicDenLevel, false);
    IsVUZEEpicDen = epic && CurrentRoomName.starts_with("VUZE_" + epic->defName);
  }
  if (GCR* gcr = Runner()) gcr->StartCoroutine(ActuallyLoadLevel(def, true));
}

void RoomManager::Server_OnRoomJoinFailed(RoomJoinFailedMessage& message) {
  // Gives back what the join had taken, the flag, the watchdog and the loading screen, and then
  // walks the avatar back. The code LC shows no popup; other errors use the text id sent, or the
  // refusal text if that is absent or empty.
  IsLevelFinishedLoading = true;
  StopTimeoutForServerResponseOnLevelLoad();
  if (message.ErrorMessage.value_or("") != "LC") {
    const std::string id = message.ErrorDefId && !message.ErrorDefId->empty() ? *message.ErrorDefId : kJoinRefusedText;
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString(id), "");
  }
  CoreLoadingManager::Close();
  StartCoroutine(MoveBackAfterFailRoomJoin());
}

// Puts the player back in the world in timed steps: walking resumes at once, the avatar is sent to
// the spawn point after 0.1 s, and the camera and HUD colliders are restored after 0.3 s in all.
// Without a FailRoomJoinSpawnPoint the avatar is not sent anywhere, but the rest still runs.
Engine::Routine RoomManager::MoveBackAfterFailRoomJoin() {
  if (!RoomAvatarSeam::LocalExists()) {
    Dbg::LogError("Avatar_Local.instance is NULL");
    co_return;
  }
  RoomAvatarSeam::LocalResumeMoveInWorld();
  co_yield Engine::WaitForSeconds{0.1f};
  if (Engine::Transform* back = FailRoomJoinSpawnPoint.get()) RoomAvatarSeam::LocalNavigateTo(back->position());
  co_yield Engine::WaitForSeconds{0.2f};
  if (PlayerCamera* camera = PlayerCamera::instance()) camera->SetMode(PlayerCameraMode::TargetLocalPlayer);
  ToggleHudColliders();
}

void RoomManager::BtnClicked_LevelDownloading(const std::string& button) {
  Dbg::LogError("BtnClicked_LevelDownloading: " + button);
  StartCoroutine(MoveBackAfterFailRoomJoin());
}

// --- watchdog ---

Engine::Routine RoomManager::Watchdog() {
  // Gets past this wait only if nothing stops it for 15 seconds. The popup's callback captures
  // nothing, so closing the popup resets the program even if this manager is gone.
  co_yield Engine::WaitForSeconds{kJoinTimeoutSeconds};
  KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString(kJoinTimeoutText), "",
                                  [](const std::string& button) { OnLoadLevelTimeoutClosed(button); });
}

void RoomManager::StartTimeoutForServerResponseOnLevelLoad() {
  // An older watchdog must go first; its handle would otherwise be overwritten, and its popup
  // could no longer be prevented after a successful join.
  StopTimeoutForServerResponseOnLevelLoad();
  if (GCR* gcr = Runner()) _levelLoadServerTimeout = gcr->StartCoroutine(Watchdog());
}

void RoomManager::StopTimeoutForServerResponseOnLevelLoad() {
  if (_levelLoadServerTimeout.IsRunning())
    if (GCR* gcr = Runner()) gcr->StopCoroutine(_levelLoadServerTimeout);
  _levelLoadServerTimeout = Engine::Coroutine();
}

void RoomManager::OnLoadLevelTimeoutClosed(const std::string&) { CoreSharedUtils::CoreReset(SplashError::TIMEOUT); }

// --- ActuallyLoadLevel ---

Engine::Routine RoomManager::ActuallyLoadLevel(std::shared_ptr<LevelDef> inLevelDef, bool loadingScreenShown) {
  return ActuallyLoadLevelFor(Engine::Ref<RoomManager>(this), std::move(inLevelDef), loadingScreenShown);
}

// Shows download progress and has no end of its own: ActuallyLoadLevelFor stops it once the bundle
// is loaded. It first waits until the Level queue reports a figure for this manifest, then copies
// the figure to the bar each frame. The shared_ptr parameter keeps the def alive for the raw
// pointer taken from it.
Engine::Routine RoomManager::DownloadProgress(std::shared_ptr<ManifestDef> manifest) {
  if (UI_ProgressScreen* screen = UI_ProgressScreen::instance()) {
    screen->SetProgressBar(0);
    screen->SetProgressLabelWithIndex(0, LocalizationChartData::GetString(kDownloadLabel));
  }
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  const ManifestDef* def = manifest.get();
  while (!bundles || !bundles->GetDownloadProgressForDownloadingBundle(BundleQueue::Level, *def)) {
    co_yield nullptr;
    bundles = CoreBundleManager::coreInstance();
  }
  while (true) {
    bundles = CoreBundleManager::coreInstance();
    const std::optional<float> p = bundles ? bundles->GetDownloadProgressForDownloadingBundle(BundleQueue::Level, *def)
                                           : std::nullopt;
    if (UI_ProgressScreen* screen = UI_ProgressScreen::instance(); screen && p) screen->SetProgressBar(*p);
    co_yield nullptr;
  }
}

// Carries a load from the old level to arrival in the new one: level state, HUD, bundles, scene,
// camera, InitCurrentLevel, the avatar's body, hiding the screen, placing the avatar. The manager
// is held through self and tested after waits, because it can be destroyed while the routine is
// suspended; code added after a co_yield needs the same test before it uses self.
Engine::Routine RoomManager::ActuallyLoadLevelFor(Engine::Ref<RoomManager> self, std::shared_ptr<LevelDef> def,
                                                  bool loadingScreenShown) {
  if (!def) Dbg::LogError("inLevelDef is NULL");
  if (GlobalChartData::GetBoolWithDefID(kHudLoadingGlobal) && IHud::instance()) IHud::instance()->Loading(true);
  // A first load, or one from the main menu, goes on without this wait. From other levels
  // CoreLoadingManager must stop reporting a load before the level state changes.
  if (currentLevelDef && currentLevelDef->levelType != ELevelType::MAIN_MENU) {
    if (!loadingScreenShown) CoreLoadingManager::ShowProgressScreen();
    while (CoreLoadingManager::IsLoading()) co_yield nullptr;
    if (!self) co_return;
  }
  // The order counts: the old level's timed event ends first, the old def is saved as the previous
  // one before SetCurrentLevel replaces it, and SetCurrentAnalyticsLevel comes after both because
  // it reads the new and the previous level.
  self->SendCurrentAnalyticsLevel();
  self->SetPreviousLevelDef(currentLevelDef);
  SetCurrentLevel(def);
  self->UseAstronautAnimation = self->DoesLevelUseAstronautAnimation();
  Engine::Physics::SetGravity(kLoadingGravity);
  self->SetCurrentAnalyticsLevel();
  if (!currentLevelDef) {
    Dbg::LogError("CurrentLevelDef is NULL");
    co_return;
  }
  const std::string path = kLevelsRoot + def->BundleID();
  const bool mainMenu = def->levelType == ELevelType::MAIN_MENU;
  // Opened by the first level that is not the main menu and then told not to be destroyed on
  // closing, so later levels can find it again.
  if (!Hud() && !mainMenu) {
    Engine::Routine open = KVRTWindowManager::OpenBundledWindow("UI_HUD", nullptr);
    co_yield std::move(open);
    if (!self) co_return;
    if (KVRTWindow* hud = Hud()) hud->SetDestroyOnClose(false);
  }
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  // Only download mode needs a manifest, and there its absence ends the load with a reset. The
  // progress routine starts just for a bundle that is neither included nor cached.
  if (bundles && settings && settings->bundleMode == BundleManagerMode::DownloadBundles) {
    std::shared_ptr<ManifestDef> manifest = bundles->GetManifestDefForPathWithQualityLevel(path, AssetQualityLevel::Low);
    if (!manifest) {
      Dbg::LogError("ManifestDef is missing for " + path);
      CoreSharedUtils::CoreReset(SplashError::UNENCRYPTED_CHART);
      co_return;
    }
    if (!manifest->IsIncluded() && !manifest->IsCached())
      self->_progressBarRoutine = self->StartCoroutine(self->DownloadProgress(manifest));
  }
  Engine::Routine level = LoadBundle(path);
  co_yield std::move(level);
  if (!self) co_return;
  if (self->_progressBarRoutine.IsRunning()) {
    self->StopCoroutine(self->_progressBarRoutine);
    self->_progressBarRoutine = Engine::Coroutine();
    if (UI_ProgressScreen* screen = UI_ProgressScreen::instance()) screen->SetProgressBar(100);
  }
  for (const std::string& id : def->AdditiveBundleIDs()) {
    if (id.empty()) continue;
    Engine::Routine additive = LoadBundle(kLevelsRoot + id);
    co_yield std::move(additive);
    if (!self) co_return;
  }
  if (CoreLoadingManager* loading = CoreLoadingManager::coreInstance()) {
    Engine::Routine change = loading->LoadLevel(def->EngineLevelName(), def->AdditiveEngineLevelNames());
    co_yield std::move(change);
  } else {
    Dbg::LogError("No loading manager to change level");
  }
  if (!self) co_return;
  // The camera has to exist before InitCurrentLevel, which sets its mode and snaps it to its
  // target.
  Engine::Routine camera = InstancePlayerCamera();
  co_yield std::move(camera);
  if (!self) co_return;
  self->InitCurrentLevel();
  // Switches an active HUD off for one frame and on again, so that it is enabled afresh in the new
  // level; a HUD that is already inactive is left alone. It is fetched again after the wait
  // because it may have closed meanwhile.
  if (KVRTWindow* hud = Hud(); hud && hud->gameObject()->activeSelf()) {
    if (IHud* canvasHud = IHud::instance()) canvasHud->Loading(false);
    hud->gameObject()->SetActive(false);
    co_yield nullptr;
    if (KVRTWindow* again = Hud()) again->gameObject()->SetActive(true);
    if (!self) co_return;
  }
  if (!mainMenu) {
    if (RoomAvatarSeam::LocalHasBody() && !RoomAvatarSeam::LocalBodyBuilds())
      Dbg::LogError("The local avatar has no appearance record to build its body from; the level does not wait for it");
    while (RoomAvatarSeam::LocalBodyBuilding()) co_yield nullptr;
    if (!self) co_return;
  }
  // Set before LevelLoaded goes out, so that listeners reading the flag find the level finished.
  // The screen stays up longer, until the accessories are built and LevelBase no longer asks for a
  // delay.
  self->IsLevelFinishedLoading = true;
  DBG_LOG("#Room# LevelLoaded " + def->defID);
  CoreMessageManager::SendMessage(CoreEventID::LevelLoaded);
  while (RoomAvatarSeam::LocalBodyAccessoriesBuilding()) co_yield nullptr;
  while (LevelBase::instance() && LevelBase::instance()->delayLoad()) co_yield nullptr;
  if (!self) co_return;
  CoreLoadingManager::HideProgressScreen();
  DBG_LOG("#Room# Loading screen hidden for " + def->defID);
  if (mainMenu) KVRTWindowManager::OpenWindow(kLoginWindow, nullptr);
  if (RoomAvatarSeam::LocalExists()) {
    // The first match places the avatar: an override point, used once and with its own rotation;
    // the start point together with a destination; or the start point alone. InitLevelAsWorld
    // chose the last two, and an override passes them over.
    if (self->_overrideTargetSpawnPoint) {
      RoomAvatarSeam::LocalTeleport(self->_overrideTargetSpawnPoint.get(), nullptr, true);
      self->_overrideTargetSpawnPoint = nullptr;
    } else if (self->_currentTargetSpawnDestination && self->_currentTargetSpawnPoint) {
      RoomAvatarSeam::LocalTeleport(self->_currentTargetSpawnPoint.get(), self->_currentTargetSpawnDestination.get(),
                                    false);
      self->_currentTargetSpawnPoint = nullptr;
      self->_currentTargetSpawnDestination = nullptr;
    } else if (self->_currentTargetSpawnPoint) {
      RoomAvatarSeam::LocalTeleport(self->_currentTargetSpawnPoint.get(), nullptr, false);
    }
  }
  if (self->OnJoinRoomSuccess) self->OnJoinRoomSuccess();
  DBG_LOG("#Room# In " + def->defID + ": " + ArrivalText());
}

// --- analytics ---

void RoomManager::SendCurrentAnalyticsLevel() {
  // Ends the timed event of the level being left, with the name and value SetCurrentAnalyticsLevel
  // stored on entry. With nothing stored, nothing is sent.
  if (!_currentAnalyticLevel) return;
  AnalyticsManager* analytics = AnalyticsManager::instance();
  const auto def = AnalyticsChartData::GetDefWithDefID(kLevelAnalytics, false);
  if (analytics && def)
    analytics->KVEventTimedEnd(def.get(), _currentAnalyticLevel->defName, "",
                               static_cast<int32_t>(_currentAnalyticLevel->value));
}

// Records how the level was reached. The world map flag wins and is used up, so it counts for one
// load; otherwise the previous level decides: a mini-game gives MINIGAME, the main menu LOGIN, and
// another level or none NAVIGATION.
void RoomManager::SetCurrentAnalyticsLevel() {
  AnalyticLevel::EValue value = AnalyticLevel::EValue::NAVIGATION;
  if (_lastTeleportFromWorldMap) {
    _lastTeleportFromWorldMap = false;
    value = AnalyticLevel::EValue::WORLDMAP;
  } else if (const auto previous = PreviousLevelDef()) {
    if (previous->levelType == ELevelType::MINIGAME)
      value = AnalyticLevel::EValue::MINIGAME;
    else if (previous->levelType == ELevelType::MAIN_MENU)
      value = AnalyticLevel::EValue::LOGIN;
  }
  _currentAnalyticLevel = AnalyticLevel{currentLevelDef ? currentLevelDef->defName : std::string(), value};
}

// --- level set-up ---

Engine::Routine RoomManager::InstancePlayerCamera() {
  if (PlayerCamera::instance()) co_return;
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  if (!bundles) {
    Dbg::LogError("No bundle manager to load the player camera");
    co_return;
  }
  // The callback writes to these two locals, so the load has to be over before this routine ends;
  // it is waited for below. answered without made means that no template came or no instance could
  // be made from it.
  bool answered = false;
  bool made = false;
  Engine::Routine load = bundles->LoadBundledAsset<Engine::GameObject>(
      "PlayerCamera",
      [&answered, &made](Engine::GameObject* rig) {
        answered = true;
        if (rig) made = SharedUtils::Instance(rig) != nullptr;
      },
      BundleLoadType::LoadAsset, BundleQueue::HighPriority, AssetQualityLevel::None);
  co_yield std::move(load);
  // Waiting for an instance that no template will make would hold the level for good.
  if (!answered || !made) {
    Dbg::LogError("InstancePlayerCamera: the template \"PlayerCamera\" did not load");
    co_return;
  }
  while (!PlayerCamera::instance()) co_yield nullptr;
}

void RoomManager::ResetTouchableLayerMode() {
  ITouchManager* touch = ITouchManager::instance();
  if (!touch) {
    Dbg::LogError("No TouchManager");
    return;
  }
  LevelBase* level = LevelBase::instance();
  if (!level) {
    Dbg::LogError("No LevelBase");
    return;
  }
  touch->SetCurrentTouchableMode(level->defaultTouchableMode);
}

void RoomManager::ResetPlayerCameraMode() {
  PlayerCamera* camera = PlayerCamera::instance();
  if (!camera) {
    Dbg::LogError("PlayerCamera.instance is NULL");
    return;
  }
  LevelBase* level = LevelBase::instance();
  camera->SetMode(level ? level->defaultPlayerCameraMode : PlayerCameraMode::Off);
}

// Called for each level but sends its message once per manager. The flag is set before the
// message, so a listener that leads back here does not send it again.
void RoomManager::FirstLevelInit() {
  if (_firstLevelInited) return;
  _firstLevelInited = true;
  CoreMessageManager::SendMessage("FirstLevelInit");
}

// Requests the player's den, showcase and wishlist data. Nothing here stops a second round of
// requests; InitCurrentLevel guards the call with _firstWorldInited.
void RoomManager::FirstWorldInit() {
  const std::string me = UserInfo::Me::UserName();
  DenItemXtHandler::RequestDenRoomList();
  DenItemXtHandler::RequestDenItemList();
  DenItemXtHandler::RequestDenAudioList();
  TradeXtHandler::RequestShowcaseItems(me);
  TradeXtHandler::RequestWishlistItems(me);
  CoreMessageManager::SendMessage("FirstWorldInit");
}

// Sets up a loaded level in two steps: the first chain of types decides on HUD, touch mode, camera
// and gravity, the second on what fills the level. They group the types differently: a lobby or
// quest hides the HUD in the first, yet still goes through InitLevelAsWorld in the second.
void RoomManager::InitCurrentLevel() {
  FirstLevelInit();
  const ELevelType type = currentLevelDef ? currentLevelDef->levelType : static_cast<ELevelType>(-1);
  if (TypeIn(type, {ELevelType::WORLD, ELevelType::DEN, ELevelType::PARTY, ELevelType::HIDEOUT, ELevelType::PETPARTY,
                    ELevelType::FACTION})) {
    if (!_firstWorldInited) {
      _firstWorldInited = true;
      FirstWorldInit();
    }
    SetHudActive(true);
    ResetTouchableLayerMode();
    ResetPlayerCameraMode();
    Engine::Physics::SetGravity(kWorldGravity);
  } else if (type == ELevelType::TUTORIAL) {
    SetHudActive(true);
    ResetTouchableLayerMode();
    ResetPlayerCameraMode();
  } else if (type == ELevelType::MAIN_MENU) {
    SetHudActive(false);
    RoomAvatarSeam::DestroyLocal();
    // Has to come before ResetPlayerCameraMode, which reads this default.
    if (LevelBase* level = LevelBase::instance()) level->defaultPlayerCameraMode = PlayerCameraMode::Off;
    ResetPlayerCameraMode();
  } else if (type == ELevelType::EDITOR) {
    DebugPanel::Hide();
    SetHudActive(false);
    ResetPlayerCameraMode();
  } else {
    SetHudActive(false);
    ResetPlayerCameraMode();
    KVRTWindowManager::CloseWindow(kLoginWindow, false, false);
  }
  if (type == ELevelType::MAIN_MENU) {
    InitLevelAsLogin();
  } else if (type == ELevelType::EDITOR) {
  } else if (type == ELevelType::MINIGAME) {
    RoomMiniGameSeam::InitLiveGame();
  } else {
    InitLevelAsWorld();
  }
  // Comes after the level set-up, because InitLevelAsWorld may only just have created the local
  // avatar the emote needs.
  StartPendingPersistentEmote(type);
}

void RoomManager::StartPendingPersistentEmote(ELevelType type) {
  if (!TypeIn(type, {ELevelType::WORLD, ELevelType::DEN, ELevelType::TUTORIAL, ELevelType::PARTY, ELevelType::HIDEOUT,
                     ELevelType::PETPARTY}) ||
      UserInfo::Me::PendingPersistentEmoteDefId.empty())
    return;
  // The avatar's routine may be asked for only while the local avatar exists. When it is not
  // started, the id stays pending for a later level set-up.
  const bool local = RoomAvatarSeam::LocalExists();
  GCR* runner = GCR::instance();
  if (!local || !runner) {
    Dbg::LogWarning("A pending persistent emote waits: no local avatar or routine runner");
    return;
  }
  runner->StartCoroutine(RoomAvatarSeam::LocalShowPendingPersistentEmote());
}

void RoomManager::InitLevelAsLogin() {
  const std::shared_ptr<GlobalDef> version = GlobalChartData::GetDefWithDefID(kStoreVersion, false);
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  // A missing version def leads to a reset. The versions are compared as whole texts, so 1.2 and
  // 1.2.0 differ and reset as well. Missing settings skip the comparison.
  if (!version) {
    CoreSharedUtils::CoreReset(SplashError::CHART_ERROR);
  } else if (settings && version->stringValue != settings->version) {
    CoreSharedUtils::CoreReset(SplashError::WRONG_VERSION);
  }
}

// Chooses where the player arrives and stores it for the teleport in ActuallyLoadLevelFor. With no
// previous level it is the spawn point; otherwise the splash of the mini-game last loaded, then
// the gate leading back to the previous level, then the spawn point as a last resort. target is
// the point to appear at, destination an optional second transform handed to the teleport with it.
void RoomManager::InitLevelAsWorld() {
  LevelBase* level = LevelBase::instance();
  if (!level) {
    Dbg::LogError("LevelBase.instance is NULL for " + LocalizedLevelName(currentLevelDef.get()));
    return;
  }
  bool startsFlying = false;
  if (FlyingUtils::CanFly() && !FlyingUtils::PlayerEnabledNoFlyMode()) {
    FlyingUtils::EnableFlightCollision(true);
    startsFlying = true;
  }
  const std::string previous = PreviousLevelID;
  Engine::Transform* target = previous.empty() ? level->spawnPoint() : nullptr;
  Engine::Transform* destination = nullptr;
  // Goes over a container's active children until target is set. visit returns false for a child
  // without the expected component, which ends the whole walk with an error; a child that fits but
  // does not match returns true, and the walk goes on.
  auto walk = [&](Engine::Transform* container, const char* componentText, auto&& visit) {
    if (!container) return;
    for (const auto& child : container->gameObject()->children()) {
      if (!child || !child->activeSelf()) continue;
      if (!visit(*child)) {
        Dbg::LogError("Object: " + child->name() + "is under " + gameObject()->name() + "." +
                      container->gameObject()->name() + ", but it doesn't have a " + componentText);
        return;
      }
      if (target) return;
    }
  };
  // Level ids are compared regardless of case. The lambda takes unsigned char because tolower is
  // undefined for negative values other than EOF.
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  };
  if (!target && level->miniGames) {
    walk(level->miniGames.get(), "MiniGameSplash Component. Please make it a minigame splash or move it.",
         [&](Engine::GameObject& child) {
           std::string miniGameID;
           Engine::Transform* returnSpawnPoint = nullptr;
           if (!RoomMiniGameSeam::FindSplash(child, miniGameID, returnSpawnPoint)) return false;
           const auto game = MiniGameChartData::GetDefWithDefID(miniGameID, false);
           // Both game and level must match: by level alone, the splash of another game with the
           // same levelRef could be taken for the way back.
           if (miniGameID == RoomMiniGameSeam::LastLoadedGameID() && game && lower(game->levelRef) == lower(previous))
             target = returnSpawnPoint;
           return true;
         });
  }
  if (!target && level->gates) {
    walk(level->gates.get(), "Gate Component. Please make it a gate or move it.", [&](Engine::GameObject& child) {
      LevelGate* gate = child.GetComponent<LevelGate>();
      if (!gate) return false;
      if (lower(gate->toLevelID) != lower(previous)) return true;
      target = gate->returnSpawnPoint.get();
      const auto avatarDef = CurrentAvatarDef();
      if (avatarDef && avatarDef->canFly() && !FlyingUtils::PlayerEnabledNoFlyMode())
        FlyingUtils::EnableFlightCollision(true);
      // One of the gate's return destinations is picked at random; with none, destination keeps
      // its value.
      const auto& destinations = gate->ReturnSpawnDestinations();
      if (!destinations.empty())
        destination = destinations[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(destinations.size())))].get();
      return true;
    });
  }
  if (!target) target = level->spawnPoint();
  // A flying player does not start at the splash or gate point: the gate's destination is used, or
  // the spawn point if there is none. target and destination then name the same transform.
  if (startsFlying) {
    target = destination;
    if (!target) target = destination = level->spawnPoint();
  }
  // Scatters arrivals by up to 2 units in x and 1 in z, then looks for a walkable place within 50.
  // A spawn point at x 10, z 5 gives x 8 to 12 and z 4 to 6 before that search. useExactSpawnPoint
  // leaves out the scatter, not the search.
  if (target && target == level->spawnPoint()) {
    Engine::Vector3 at = target->position();
    if (!level->useExactSpawnPoint) {
      at.x += Engine::Random::Range(-2.0f, 2.0f);
      at.z += Engine::Random::Range(-1.0f, 1.0f);
    }
    Engine::NavMeshHit hit;
    if (Engine::NavMesh::SamplePosition(at, hit, kSpawnSearchRadius, kWalkableArea)) {
      at = hit.position;
    } else {
      Dbg::LogWarning("No walkable point within 50 units of the spawn point of " +
                      LocalizedLevelName(currentLevelDef.get()) + "; the avatar stands where it was scattered");
    }
    // Moves the spawn point transform itself, so the avatar creation below and the later teleport
    // both read the adjusted place.
    target->SetPosition(at);
  }
  _currentTargetSpawnPoint = target;
  _currentTargetSpawnDestination = destination;
  if (PlayerCamera* camera = PlayerCamera::instance()) camera->SnapVirtualCameraToCurrentTarget();
  // An avatar that already exists is kept and only teleported later. A new one is turned by the
  // dais rotation plus 180, plus up to 25 degrees either way: a dais of 30 gives roughly 185 to
  // 235.
  if (!RoomAvatarSeam::LocalExists() && target) {
    const auto avatarDef = CurrentAvatarDef();
    const float dais = avatarDef ? avatarDef->uiDaisRotation : 0;
    const float yaw = dais + 180 + static_cast<float>(Engine::Random::Range(-25, 25));
    RoomAvatarSeam::CreateLocal(target->position(), Engine::Quaternion::Euler({0, yaw, 0}));
    DBG_LOG("#Room# Local avatar created at " + Invariant::ToString(target->position().x) + " " +
            Invariant::ToString(target->position().y) + " " + Invariant::ToString(target->position().z));
  }
  ToggleHudColliders();
  if (CustomRoomNavToPoint && RoomAvatarSeam::LocalExists()) {
    // Copied out and cleared first, so the point serves one arrival only and the delayed call owns
    // its copy. If the avatar is gone by then, LocalNavigateTo does nothing.
    const Engine::Vector3 point = *CustomRoomNavToPoint;
    CustomRoomNavToPoint.reset();
    OV::Waiters::WaitController::DoAfterWait(1, [point] {
      RoomAvatarSeam::LocalNavigateTo(point);
    });
  }
}

// Sets up the current level without loading level bundles or scenes and without a join. It waits
// for Core, makes the camera InitCurrentLevel needs, and fetches the manager only after these
// waits, ending quietly if there is none.
Engine::Routine RoomManager::InitCurrentLevelFromFakeServer() {
  while (!Core::Loaded()) co_yield Engine::WaitForEndOfFrame{};
  co_yield nullptr;
  Engine::Routine camera = InstancePlayerCamera();
  co_yield std::move(camera);
  RoomManager* manager = instance();
  if (!manager) co_return;
  manager->InitCurrentLevel();
  CoreMessageManager::SendMessage(CoreEventID::LevelLoaded);
  manager->IsLevelFinishedLoading = true;
}
