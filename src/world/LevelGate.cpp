/*
 * Leads the local avatar out of a level through a gate, and shows players whether that gate can be
 * used. The destination is a level, a party or a mini-game, looked up from the gate's ids and then
 * asked for its availability. Entering the trigger checks the avatar and the status effects and
 * passes to the exit step, which moves the avatar and starts a delayed routine that loads the
 * destination. Alongside this the gate turns its doors for nearby avatars, lifts obstacles for
 * permitted avatars and makes icons for flying players. A separate component looks up the secret
 * areas of a level by area id and avatar.
 */
#include "world/LevelGate.h"

#include <algorithm>
#include <cmath>

#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/charts/PartyChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/LevelDef.h"
#include "data/features/MiniGameDefs.h"
#include "data/features/SocialEventDefs.h"
// Required status effects are asked of their manager (economy, a layer up).
#include "economy/StatusEffectManager.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "model/UserInfo.h"
#include "model/AvatarInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/requests/PartyXtHandler.h"
#include "ui/framework/IHud.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/QueuedPopup.h"
// The gate makes its flying icon and passes a gate with a secret-area button by.
#include "ui/framework/FeatureWindows.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "world/FlyingUtils.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"
// The gate leads the local avatar out and opens its doors for players' avatars.
#include "world/RoomAvatarSeam.h"

namespace {

// Seconds between entering the trigger and loading, which leaves the exit movement or effect time
// to play.
constexpr float kTriggerExitDelay = 1;
// Names the list that GetSecretAvatarIDs checks purchasable avatars against.
constexpr const char* kSecretAvatarBuyList = "18723";
constexpr const char* kConfirmText = "90672";
constexpr const char* kConfirmTitle = "2696";
constexpr const char* kConfirmYes = "2550";
constexpr const char* kConfirmNo = "2561";

// Both an empty string and "-1" stand for no id, so neither is looked up in a chart.
bool ValidId(const std::string& id) { return !id.empty() && id != "-1"; }

// Keeps the order of first appearance and drops duplicates.
void AddOnce(std::vector<std::string>& into, const std::vector<std::string>& from) {
  for (const std::string& id : from)
    if (std::find(into.begin(), into.end(), id) == into.end()) into.push_back(id);
}

// Eases in and out over 0 to 1: 0.25 gives 0.0625, 0.5 gives 0.5 and 0.75 gives 0.9375. Both
// halves meet at 0.5, so the door does not jump.
float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }

// The local avatar's own account id on the game server (-1 without one).
int32_t LocalUserId() {
  auto me = UserInfo::Me::User();
  return me ? me->sfsUserId() : -1;
}

}  // namespace

Engine::MemberTable LevelGateDoor::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelGateDoor>("LevelGateDoor")
      .Field("doorObj", &LevelGateDoor::doorObj)
      .Field("rotation", &LevelGateDoor::rotation)
      .Field("rotationDuration", &LevelGateDoor::rotationDuration)
      .Build();
}

Engine::MemberTable LevelGate::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelGate>("LevelGate")
      .Field("toLevelID", &LevelGate::toLevelID)
      .Field("toPartyID", &LevelGate::toPartyID)
      .Field("toMiniGameID", &LevelGate::toMiniGameID)
      .Field("type", &LevelGate::type)
      .Field("doors", &LevelGate::doors)
      .Field("doorDetectionRadius", &LevelGate::doorDetectionRadius)
      .Field("doorDetectionOffset", &LevelGate::doorDetectionOffset)
      .Field("gateEnabledObjects", &LevelGate::gateEnabledObjects)
      .Field("gateDisabledObjects", &LevelGate::gateDisabledObjects)
      .Field("returnSpawnPoint", &LevelGate::returnSpawnPoint)
      .Field("exitSpawnPoint", &LevelGate::exitSpawnPoint)
      .Field("returnSpawnDestinations", &LevelGate::returnSpawnDestinations)
      .Field("returnSpawnDestinationsFlight", &LevelGate::returnSpawnDestinationsFlight)
      .Field("flyingIconAttach", &LevelGate::flyingIconAttach)
      .Field("flyingIconActivationDistance", &LevelGate::flyingIconActivationDistance)
      .Field("secretNavObstacles", &LevelGate::secretNavObstacles)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelGate);

// Copies the scene data but none of the run-time state, such as the resolved definitions,
// doorsOpen_ or listening_. A copied listening_ would make MStart skip registering the new gate. A
// new scene field must be added to this list as well as to the member table.
LevelGate::LevelGate(const LevelGate& other)
    : ManagedBehaviour(other), toLevelID(other.toLevelID), toPartyID(other.toPartyID),
      toMiniGameID(other.toMiniGameID), type(other.type), doors(other.doors),
      doorDetectionRadius(other.doorDetectionRadius), doorDetectionOffset(other.doorDetectionOffset),
      gateEnabledObjects(other.gateEnabledObjects), gateDisabledObjects(other.gateDisabledObjects),
      returnSpawnPoint(other.returnSpawnPoint), exitSpawnPoint(other.exitSpawnPoint),
      returnSpawnDestinations(other.returnSpawnDestinations),
      returnSpawnDestinationsFlight(other.returnSpawnDestinationsFlight), flyingIconAttach(other.flyingIconAttach),
      flyingIconActivationDistance(other.flyingIconActivationDistance), secretNavObstacles(other.secretNavObstacles) {}

// --- destination ---

std::shared_ptr<LevelDef> LevelGate::levelDef() {
  // Only a successful lookup is kept; after a failed one the next call asks the chart again.
  // partyDef and miniGameDef work the same way.
  if (!levelDef_ && ValidId(toLevelID)) levelDef_ = LevelChartData::GetDefWithDefID(toLevelID, true);
  return levelDef_;
}

std::shared_ptr<PartyDef> LevelGate::partyDef() {
  if (!partyDef_ && ValidId(toPartyID)) partyDef_ = PartyChartData::GetDefWithDefID(toPartyID, true);
  return partyDef_;
}

std::shared_ptr<MiniGameDef> LevelGate::miniGameDef() {
  if (!miniGameDef_ && ValidId(toMiniGameID)) miniGameDef_ = MiniGameChartData::GetDefWithDefID(toMiniGameID, true);
  return miniGameDef_;
}

// The first destination that resolves wins, in the order level, party, mini-game. The last two
// answer with the level they refer to, so the effect and avatar lists below work for them too.
std::string LevelGate::levelDefId() {
  if (auto level = levelDef()) return level->defID;
  if (auto party = partyDef()) return party->levelRef;
  if (auto game = miniGameDef()) return game->levelRef;
  return {};
}

// Only the first destination that resolves is asked: an unavailable level is not replaced by an
// available party. A gate with no resolved destination is unavailable, whatever its type.
bool LevelGate::IsAvailable(bool checkStatusEffects) {
  bool available = false;
  if (auto level = levelDef()) available = level->IsAvailable();
  else if (auto party = partyDef()) available = party->IsAvailable(true);
  else if (auto game = miniGameDef()) available = game->IsAvailable();
  return available && (!checkStatusEffects || HasRequiredStatusEffects());
}

const std::vector<std::string>& LevelGate::statusEffectsRequiredDefIDs() {
  if (!requiredEffects_) {
    // The optional is filled before the lookup, so an empty result counts as an answer and a level
    // without requirements is not looked up on every call.
    requiredEffects_.emplace();
    if (auto level = LevelChartData::GetDefWithDefID(levelDefId(), false); level && level->requiredStatusEffects)
      AddOnce(*requiredEffects_, *level->requiredStatusEffects);
  }
  return *requiredEffects_;
}

const std::vector<std::string>& LevelGate::secretAvatarIds() {
  if (!secretAvatars_) {
    secretAvatars_.emplace();
    if (auto level = LevelChartData::GetDefWithDefID(levelDefId(), false); level && level->allowedAvatars)
      AddOnce(*secretAvatars_, *level->allowedAvatars);
  }
  return *secretAvatars_;
}

// Drops avatars that are for sale but not on the buy list. Of three allowed ids, one not for sale
// stays, one for sale and listed stays, and one for sale but unlisted goes. Without the list, or
// for an id with no definition, nothing is dropped.
std::vector<std::string> LevelGate::GetSecretAvatarIDs() {
  std::vector<std::string> ids = secretAvatarIds();
  const auto listed = ListChartData::GetListWithDefID(kSecretAvatarBuyList);
  if (!listed) return ids;
  std::erase_if(ids, [&listed](const std::string& id) {
    auto def = AvatarChartData::GetDefWithDefID(id, false);
    return def && def->IsAvailableToBuy() && std::find(listed->begin(), listed->end(), id) == listed->end();
  });
  return ids;
}

// Compares with the full list of allowed avatars, not the one GetSecretAvatarIDs has filtered, so
// an unlisted avatar still passes here.
bool LevelGate::IsLocalAValidSecretAvatar() {
  auto record = RoomAvatarSeam::LocalInfo();
  if (!record) return false;
  const auto& ids = secretAvatarIds();
  return std::find(ids.begin(), ids.end(), record->defID()) != ids.end();
}

// Unset ids are skipped first. With none left the answer is true even without a status effect
// manager; with some left, a missing manager means false.
bool LevelGate::HasRequiredStatusEffects() {
  std::vector<std::string> valid;
  for (const std::string& id : statusEffectsRequiredDefIDs())
    if (ValidId(id)) valid.push_back(id);
  if (valid.empty()) return true;
  StatusEffectManager* effects = StatusEffectManager::instance();
  return effects && effects->HasStatusEffects(valid, LocalUserId());
}

// The flight list is used only when it has entries and flight collision is active, so a level
// without flight points falls back to the ground list.
const std::vector<Engine::Ref<Engine::Transform>>& LevelGate::ReturnSpawnDestinations() const {
  return !returnSpawnDestinationsFlight.empty() && FlyingUtils::FlightCollisionActive() ? returnSpawnDestinationsFlight
                                                                                        : returnSpawnDestinations;
}

// --- life cycle ---

void LevelGate::MStart() {
  ManagedBehaviour::MStart();
  // Availability, status effects included, is read once here for both object lists, which makes
  // them exact opposites.
  const bool usable = IsAvailable(true);
  for (const auto& on : gateEnabledObjects)
    if (on) on->SetActive(usable);
  for (const auto& off : gateDisabledObjects)
    if (off) off->SetActive(!usable);
  // The listening_ flag keeps a second start from registering twice, and tells MOnDestroy whether
  // there is a listener to remove.
  if (type == LevelGateType::SecretAreaObstacle && !listening_) {
    listening_ = true;
    CoreMessageManager::AddListener(NetworkEventID::OnAvatarSwitch, this, &LevelGate::OnAvatarSwitch);
    // The local avatar may not exist yet, so the first reset waits for it; later avatar switches
    // reset the obstacles through the message.
    StartCoroutine(ResetObstaclesOnceLocal(Engine::Ref<LevelGate>(this)));
  }
}

void LevelGate::MOnDestroy() {
  if (listening_) CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarSwitch, this, &LevelGate::OnAvatarSwitch);
  listening_ = false;
  ManagedBehaviour::MOnDestroy();
}

// Holds the gate by reference and tests it after every wait, because the gate can be destroyed
// before the avatar appears.
Engine::Routine LevelGate::ResetObstaclesOnceLocal(Engine::Ref<LevelGate> self) {
  while (self && !RoomAvatarSeam::LocalExists()) co_yield nullptr;
  if (self) self->ResetObstacles();
}

void LevelGate::OnAvatarSwitch(AvatarSwitchMessage&) { ResetObstacles(); }

// Obstacles stand unless the local avatar is one of the allowed ones. Without a local avatar
// record they stand as well.
void LevelGate::ResetObstacles() {
  const bool valid = IsLocalAValidSecretAvatar();
  for (const auto& obstacle : secretNavObstacles)
    if (obstacle) obstacle->SetActive(!valid);
}

// --- doors ---

void LevelGate::MUpdate() {
  ManagedBehaviour::MUpdate();
  // The offset is in the gate's own space, so the detection point moves and turns with the gate.
  const Engine::Vector3 centre = transform()->TransformPoint(doorDetectionOffset);
  for (Engine::Transform* avatar : RoomAvatarSeam::PlayerAvatarTransforms()) {
    const Engine::Vector3 at = avatar->position();
    // Height is left out, so an avatar flying above the gate counts like one on the ground.
    const float dx = at.x - centre.x, dz = at.z - centre.z;
    if (dx * dx + dz * dz <= doorDetectionRadius) {
      // Turns are started only when the state changes, not on each frame. One avatar in range is
      // enough to open; the doors close only after the whole loop has found none.
      if (!doorsOpen_) SetDoors(true);
      return;
    }
  }
  if (doorsOpen_) SetDoors(false);
}

void LevelGate::SetDoors(bool open) {
  // Recorded before the availability test, so an unavailable gate asks once per change rather than
  // on every frame.
  doorsOpen_ = open;
  if (!IsAvailable(true)) return;
  // The angles are absolute local yaws: open is the door's own rotation, closed is 0.
  for (const LevelGateDoor& door : doors)
    if (door.doorObj) StartCoroutine(TurnDoor(door.doorObj, open ? door.rotation : 0.0f, door.rotationDuration));
}

// Turns along the shorter way round. From yaw 350 to 10 the difference is 20, so half the time
// gives 360 and the door never swings back through 180.
Engine::Routine LevelGate::TurnDoor(Engine::Ref<Engine::GameObject> door, float yaw, float seconds) {
  if (!door) co_return;
  const Engine::Vector3 start = door->transform()->localEulerAngles();
  float elapsed = 0;
  while (door && elapsed < seconds) {
    elapsed += Engine::Time::deltaTime();
    const float t = InOutCubic(std::min(1.0f, seconds > 0 ? elapsed / seconds : 1.0f));
    door->transform()->SetLocalRotation(
        Engine::Quaternion::Euler(start.x, start.y + Engine::Mathf::DeltaAngle(start.y, yaw) * t, start.z));
    // Once the time is used up there is no further wait, and the exact end angle is set in the
    // same frame.
    if (elapsed < seconds) co_yield nullptr;
  }
  // Ends on the exact yaw without rounding left over. It is also the whole turn when the duration
  // is zero or less, since the loop is then skipped.
  if (door) door->transform()->SetLocalRotation(Engine::Quaternion::Euler(start.x, yaw, start.z));
}

// --- leaving ---

void LevelGate::OnTriggerEnter(Engine::Collider* other) {
  // Status effects are left to the types that need them, further down.
  if (!IsAvailable(false)) return;
  if (RoomManager::currentLevelID == std::optional<std::string>(kPhantomDimensionLevel) && !phantomDimensionConfirmed_) {
    Engine::Ref<LevelGate> self(this);
    // The answer comes later, so the gate and collider are held by reference. A collider that has
    // gone by then reaches the second call as null and is turned away there.
    Engine::Ref<Engine::Collider> entered(other);
    auto level = levelDef();
    std::string text = LocalizationChartData::GetString(kConfirmText);
    // Puts the level's localized name in place of the three characters of the placeholder. Text
    // without the placeholder, or a gate without a level, leaves the text as it is.
    if (const size_t at = text.find("{0}"); at != std::string::npos && level)
      text.replace(at, 3, LocalizationChartData::GetString(level->localizedNameID));
    confirmation_ = KVRTWindowManager::QueuePopupYesNo(
        text, LocalizationChartData::GetString(kConfirmTitle),
        [self, entered](const std::string& button) {
          if (button != "btn_yes" || !self) return;
          // The flag lets this one repeated call past the question. It is cleared straight
          // afterwards so that the next entry asks again, and the gate is tested once more because
          // the call may have removed it.
          self->phantomDimensionConfirmed_ = true;
          self->OnTriggerEnter(entered.get());
          if (self) self->phantomDimensionConfirmed_ = false;
        },
        LocalizationChartData::GetString(kConfirmYes), LocalizationChartData::GetString(kConfirmNo));
    return;
  }
  Engine::GameObject* local = RoomAvatarSeam::LocalObject();
  // Other players' avatars also enter the trigger, but only the local avatar's own object may go
  // on, and only while its gate use is armed.
  if (!local || !other || other->gameObject() != local || !RoomAvatarSeam::LocalGateArmed()) return;
  switch (type) {
    case LevelGateType::Teleport:
    case LevelGateType::RandomTopLevel:
    case LevelGateType::TeleportWithFX:
      if (HasRequiredStatusEffects()) ExitToLevel(kTriggerExitDelay);
      break;
    case LevelGateType::OpenMap:
      if (IHud* hud = IHud::instance()) hud->BtnClicked_OpenMap();
      break;
    // The remaining types do nothing on entry; a SecretAreaTeleport gate leaves when ExitToLevel
    // is called directly.
    default: break;
  }
}

// Repeats the availability and status effect checks, so callers other than the trigger need not
// make them. An OpenMap gate opens the map instead of leaving, and a SecretAreaObstacle gate never
// leads anywhere.
void LevelGate::ExitToLevel(float delay) {
  if (!IsAvailable(false) || !RoomAvatarSeam::LocalExists()) return;
  switch (type) {
    case LevelGateType::Teleport:
    case LevelGateType::RandomTopLevel:
    case LevelGateType::TeleportWithFX:
      if (!HasRequiredStatusEffects()) return;
      break;
    case LevelGateType::OpenMap:
      if (IHud* hud = IHud::instance()) hud->BtnClicked_OpenMap();
      return;
    case LevelGateType::SecretAreaObstacle: return;
    default: break;
  }
  // The effect type plays its exit in place and ignores exitSpawnPoint; the others move the avatar
  // there and let the camera come to a stop, if the point is set.
  if (type == LevelGateType::TeleportWithFX) {
    RoomAvatarSeam::LocalStartWorldExit(true);
  } else if (exitSpawnPoint) {
    RoomAvatarSeam::LocalExitTo(exitSpawnPoint.get());
    if (PlayerCamera* camera = PlayerCamera::instance()) camera->SetMode(PlayerCameraMode::SmoothStop);
  }
  // Has to be set before loading begins, so that the room manager already holds the first return
  // point if the join fails.
  if (RoomManager* rooms = RoomManager::instance(); rooms && !ReturnSpawnDestinations().empty())
    rooms->FailRoomJoinSpawnPoint = ReturnSpawnDestinations().front();
  // A secret area teleport loads at once, whatever delay the caller gave.
  StartCoroutine(LoadingRoutine(Engine::Ref<LevelGate>(this), type == LevelGateType::SecretAreaTeleport ? 0.0f : delay));
}

Engine::Routine LevelGate::LoadingRoutine(Engine::Ref<LevelGate> self, float delay) {
  // Done before the wait, so the HUD colliders are already off during the delay.
  if (IHud* hud = IHud::instance()) hud->ToggleBoxColliders(false, false);
  if (delay != 0) co_yield Engine::WaitForSeconds{delay};
  // The gate may have been destroyed during the wait.
  if (!self) co_return;
  // A party is joined by request and takes precedence over the gate's type; LoadLevel handles what
  // is neither a party nor a random level.
  if (self->partyDef()) PartyXtHandler::RequestJoin(self->toPartyID, false);
  else if (self->type == LevelGateType::RandomTopLevel) RoomManager::LoadRandomTopLevel();
  else self->LoadLevel();
}

void LevelGate::LoadLevel() {
  if (levelDef()) {
    RoomAvatarSeam::LocalStartWorldExit(false);
    DBG_LOG("#Room# Gate " + gameObject()->name() + " leads to " + toLevelID);
    RoomManager::LoadLevel(toLevelID);
  } else if (!miniGameDef()) {
    // Reached when neither a level nor a mini-game resolves; the avatar stays in the current
    // level.
    Dbg::LogError("LevelDef is NULL. Unable to load level [" + toLevelID + "]");
  } else if (miniGameDef()->defID == kPrizeBoxGame) {
    DBG_LOG("#Room# Gate " + gameObject()->name() + " leads to the prize-box showcase");
    RoomManager::LoadSuperBox("gate");
  } else {
    SharedUtils::LoadMiniGame(miniGameDef(), {});
  }
}

void LevelGate::TouchStart() {
  // A touch only sends the avatar walking to the return point; leaving is still decided by the
  // trigger.
  if (CoreLoadingManager::IsLoading() || !RoomAvatarSeam::LocalMovesInWorld() || !returnSpawnPoint) return;
  RoomAvatarSeam::LocalNavigateTo(returnSpawnPoint->position());
}

void LevelGate::TouchHoverStart() {
  if (RoomAvatarSeam::LocalMovesInWorld() && returnSpawnPoint)
    RoomAvatarSeam::LocalNavigateTo(returnSpawnPoint->position());
}

void LevelGate::UpdateIconsForFlying(bool flying) {
  if (!flying) {
    if (flyingIconsParent) {
      Engine::Object::Destroy(flyingIconsParent.get());
      flyingIconsParent = nullptr;
      DBG_LOG("#Gate# Flying icons removed");
    }
    return;
  }
  RoomManager* rooms = RoomManager::instance();
  // The gate list is searched again after a level change, and also when it is empty or its first
  // gate is gone, which shows that it belongs to a scene no longer there.
  if ((rooms && rooms->CurrentLevelID() != cachedGatesLevel_) || (cachedGates_ && (cachedGates_->empty() || !cachedGates_->front()))) {
    cachedGates_.reset();
    if (rooms) cachedGatesLevel_ = rooms->CurrentLevelID();
  }
  if (!cachedGates_) {
    cachedGates_.emplace();
    for (LevelGate* gate : Engine::FindObjectsOfType<LevelGate>()) cachedGates_->emplace_back(gate);
  }
  // The icons are made with their parent; a second take-off report keeps them.
  if (flyingIconsParent) return;
  flyingIconsParent = Engine::GameObject::Create("FlyingIcons");
  // Skips destroyed gates, gates the player cannot use and those with a secret-area button.
  for (const Engine::Ref<LevelGate>& gate : *cachedGates_)
    if (gate && gate->IsAvailable(true) && !gate->SecretButton()) gate->CreateIconForFlying();
}

UI_InteractiveButtonSecretArea* LevelGate::SecretButton() {
  return FeatureWindows::GateSecretAreaButton(gameObject(), secretButtonLooked_, secretButton_);
}

void LevelGate::CreateIconForFlying() {
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  if (!flyingIconAttach || !cache) return;
  // The icon arrives later, so the callback holds a reference it can test instead of the bare gate
  // pointer. The icon parent is shared by all gates and is tested on arrival too.
  const Engine::Ref<LevelGate> self(this);
  StartCoroutine(cache->GetCachedObject<Engine::GameObject>(
      kFlyingIconBundle, gameObject(), BundleLoadType::LoadAsset, BundleQueue::Default, [self](Engine::GameObject* asset) {
        if (!self) return;
        if (!asset) {
          Dbg::LogError("LevelGate: no flying icon at " + std::string(kFlyingIconBundle));
          return;
        }
        // Landed meanwhile: no icon.
        if (!flyingIconsParent) return;
        if (Engine::Transform* icon =
                FeatureWindows::CreateLevelGateIcon(*asset, self.get(), flyingIconsParent->transform())) {
          const Engine::Vector3 at = icon->position();
          DBG_LOG("#Gate# Flying icon " + icon->gameObject()->name() + " at " + Invariant::ToString(at.x) + " " +
                  Invariant::ToString(at.y) + " " + Invariant::ToString(at.z));
        }
      }));
}

// --- secret areas ---

void LevelSecretAreaGate::OnEnable() {
  ManagedBehaviour::OnEnable();
  // The gate enabled last becomes the current one.
  instance_ = this;
}

void LevelSecretAreaGate::OnDisable() {
  // Clears only its own entry: if A and then B were enabled, disabling A leaves B current.
  if (instance_.get() == this) instance_ = nullptr;
  ManagedBehaviour::OnDisable();
}

// The first area with the id wins. The "-1" for an unknown area is the same mark for no id that
// ValidId refuses.
std::string LevelSecretAreaGate::GetSecretAreaAvatarID(const std::string& areaID) const {
  for (const LevelSecretArea& area : areas)
    if (area.areaID == areaID) return area.avatarID;
  return "-1";
}

// Several entries may share an area id, one per avatar. Without force the local avatar picks the
// entry; with force the first one with the id is taken. The result points into areas, so it is
// valid only while that list is unchanged.
const LevelSecretAreaGate::LevelSecretArea* LevelSecretAreaGate::GetSecretAreaObjectWithID(const std::string& areaID,
                                                                                           bool force) const {
  auto record = RoomAvatarSeam::LocalInfo();
  const std::string avatar = record ? record->defID() : std::string();
  for (const LevelSecretArea& area : areas) {
    if (area.areaID != areaID || (!force && area.avatarID != avatar)) continue;
    // An entry of type 1 must have an entry animation. A matching one without it ends the search
    // with null, even if a later entry would match.
    if (area.type == 1 && area.entryAnimation.empty()) {
      Dbg::LogError("LevelSecretAreaGate: areaID " + areaID + " is missing its entryAnimation");
      return nullptr;
    }
    return &area;
  }
  // The error names the avatar by its definition, or by its plain id when there is none.
  auto def = AvatarChartData::GetDefWithDefID(avatar, false);
  Dbg::LogError("LevelSecretAreaGate: Unable to find areaID " + areaID + " for: " + (def ? def->defName : avatar));
  return nullptr;
}
