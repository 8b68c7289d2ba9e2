/*
 * Creates the scene's actors and keeps track of them. Init downloads the actor templates into a
 * static map, and every creation path clones from that map, so actors can be made only once their
 * template is in. Server messages then drive the room: a create message makes a networked avatar,
 * and update messages are split up and sent on. Live avatars are held twice, as a plain list and
 * as a map by server user id, and the two are cleared at different times. A small queue limits how
 * many networked avatars build at once, and accessory refreshes wait until it is empty.
 */
#include "actors/AvatarManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "content/BundleManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarActorChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/LevelDef.h"
// The expedition's selected pet is the appearance of the local avatar made from its template.
#include "economy/ExpeditionManager.h"
// The status effects an "ac" carries are handed to their manager (economy, a higher layer).
#include "economy/StatusEffectManager.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/AccountListManager.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarCreateMessage.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "net/requests/AvatarXtHandler.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/IHud.h"
#include "world/RoomManager.h"
#include "core/CoreDoNotDestroyOnLoad.h"
#include "util/CoreTransformExtensions.h"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

namespace {
// The number of places at the front of the build queue that may build; actors further back wait.
constexpr size_t kConcurrentNetworkedBuilds = 2;

// What the shared name rule reads of an actor's object: its record, whether it is the local
// player's avatar and whether it shows its pet.
SharedUtils::ActorNameFacts AvatarManagerActorNameFacts(const GameObject& object) {
  // The const_cast is there because GetComponent is called on a non-const object; the function
  // itself only reads.
  auto* actor = const_cast<GameObject&>(object).GetComponent<ActorBase>();
  // An object without an actor yields empty facts.
  if (!actor) return {};
  return {actor->info(), actor == Avatar_Local::instance(), actor->UsePetModelInsteadOfAvatar()};
}

// The offline server's clone, placed where the local avatar stands and facing as it does.
bool AvatarManagerCloneAtLocal(const std::shared_ptr<AvatarInfo>& record) {
  Avatar_Local* local = Avatar_Local::instance();
  if (!local) {
    Dbg::LogWarning("SpawnFakeClone: no local avatar to stand beside");
    return false;
  }
  // The clone takes the local avatar's exact position and rotation, with no offset.
  ActorBase* clone =
      AvatarManager::CreateFakeClone(record, local->transform()->position(), local->transform()->rotation());
  if (clone) {
    const Vector3 at = clone->transform()->position();
    DBG_LOG("#Room# Clone " + clone->gameObject()->name() + " created at " + Invariant::ToString(at.x) + " " +
            Invariant::ToString(at.y) + " " + Invariant::ToString(at.z));
  }
  return clone != nullptr;
}
// Where the offline server's visitor stands beside: the local avatar's place.
std::vector<float> AvatarManagerLocalPlace() {
  Avatar_Local* local = Avatar_Local::instance();
  // An empty vector tells the caller that there is no local avatar; otherwise it holds exactly x,
  // y and z.
  if (!local) return {};
  const Vector3 at = local->transform()->position();
  return {at.x, at.y, at.z};
}
// The local avatar template that shows the pet selected for an expedition.
constexpr const char* kExpeditionPetTemplate = "48330";
// How long a build entry may go without being renewed by AllowBuildNetworkedAvatar before MUpdate
// drops it.
constexpr float kBuildSlotSeconds = 5;
// A key for the localization chart, not text to show.
constexpr const char* kAvatarNotAllowedText = "18824";

// Resolves the references and leaves out destroyed actors. The raw pointers are good for immediate
// use; keep a Ref if the actor is needed in a later frame.
std::vector<ActorBase*> Live(const std::vector<Ref<ActorBase>>& list) {
  std::vector<ActorBase*> out;
  for (const auto& a : list)
    if (ActorBase* actor = a.get()) out.push_back(actor);
  return out;
}
}  // namespace

void AvatarManager::Init() {
  SingletonManagerBase::Init();
  // A new start of the main core downloads its templates again: those of an earlier start are
  // gone with its scene, and an id already present would end the wait before its download does.
  _actorToBundleIDDefIDTemplateDict.clear();
  // The routine gets a Ref and not a bare pointer, so it can notice when the manager has been
  // destroyed.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(DownloadActorTemplates(Ref<AvatarManager>(this)));
}

Engine::Routine AvatarManager::FinishRoutine() {
  // The routine can outlive the manager, so it works through a Ref kept in its own frame and stops
  // waiting once the manager is gone.
  Ref<AvatarManager> self(this);
  while (self && self->_downloadingActorTemplates) co_yield nullptr;
}

Engine::Routine AvatarManager::DownloadActorTemplates(Ref<AvatarManager> self) {
  if (!self) co_return;
  // Set before the first yield, so FinishRoutine waits from the moment the download starts.
  self->_downloadingActorTemplates = true;
  std::vector<std::string> ids;
  if (AvatarActorChartData* chart = AvatarActorChartData::instance()) {
    for (const auto& base : chart->BaseDefList()) {
      auto def = std::dynamic_pointer_cast<AvatarActorDef>(base);
      // Rows of another type are left out of ids too; otherwise the wait below would look for
      // templates nobody downloads.
      if (!def) continue;
      ids.push_back(def->defID);
      // Each template has its own routine, so the downloads overlap and one slow bundle does not
      // hold up the start of the others.
      if (GCR* runner = GCR::instance()) runner->StartCoroutine(DownloadActorTemplate(self, def));
    }
  }
  co_yield nullptr;
  // An id counts as in once it has an entry, even a null one. A failed download stores null, so it
  // cannot block the wait forever. With no rows the list is empty, all_of is true and the wait
  // ends after the one yield above.
  auto allIn = [&ids] {
    return std::all_of(ids.begin(), ids.end(),
                       [](const std::string& id) { return _actorToBundleIDDefIDTemplateDict.contains(id); });
  };
  while (self && !allIn()) co_yield nullptr;
  if (self) self->_downloadingActorTemplates = false;
}

// The definition is taken by value so that it stays alive while the routine is suspended.
Engine::Routine AvatarManager::DownloadActorTemplate(Ref<AvatarManager> self, std::shared_ptr<AvatarActorDef> def) {
  // Shared with the callback, which can then store its result without depending on this routine's
  // frame.
  auto loaded = std::make_shared<Ref<GameObject>>();
  if (BundleManager* bundles = BundleManager::instance()) {
    // Made outside the yield: g++ 12 destroys a closure temporary of a co_yield twice.
    Engine::Routine load = bundles->LoadBundledAsset<GameObject>(
        def->fullBundleID, [loaded](GameObject* object) { *loaded = object; }, BundleLoadType::LoadAsset,
        BundleQueue::HighPriority, AssetQualityLevel::None, true);
    co_yield std::move(load);
  }
  if (!loaded->get()) Dbg::LogError(def->defName + " failed to load!", self.get());
  // Stores the entry even when loading failed, as DownloadActorTemplates waits for the id.
  // try_emplace keeps an entry that is already there, so a template put in by SetActorTemplate
  // during the download is not replaced.
  _actorToBundleIDDefIDTemplateDict.try_emplace(def->defID, loaded->get());
}

// Logs only when the id has no entry. A template whose download failed has a null entry, and null
// comes back without a further message.
GameObject* AvatarManager::GetActorTemplateWithDefID(const std::string& defId) {
  const auto it = _actorToBundleIDDefIDTemplateDict.find(defId);
  if (it == _actorToBundleIDDefIDTemplateDict.end()) {
    Dbg::LogError("Actor template " + defId + " was requested but not downloaded");
    return nullptr;
  }
  return it->second.get();
}

// Overwrites, unlike the download, so the template given here wins whichever of the two comes
// first, until the map is cleared.
void AvatarManager::SetActorTemplate(const std::string& defId, GameObject* actorTemplate) {
  _actorToBundleIDDefIDTemplateDict[defId] = actorTemplate;
}

// --- the room's avatars ---

void AvatarManager::MStart() {
  SingletonManagerBase::MStart();
  // A second start must not register the handlers twice or start more refresh routines.
  if (listening_) return;
  listening_ = true;
  CoreMessageManager::AddListener(NetworkEventID::OnAvatarCreate, this, &AvatarManager::OnAvatarCreate);
  CoreMessageManager::AddListener(NetworkEventID::OnJoinRoomSuccess, this, &AvatarManager::OnJoinRoomSuccess);
  CoreMessageManager::AddListener(NetworkEventID::OnSfsConnectionLost, this, &AvatarManager::OnLogout);
  CoreMessageManager::AddListener(NetworkEventID::OnAvatarUpdate, this, &AvatarManager::OnAvatarUpdate);
  CoreMessageManager::AddListener(NetworkEventID::OnAvatarSwitch, this, &AvatarManager::OnAvatarSwitch);
  // These hooks are plain function pointers, so the offline server can place things beside the
  // local avatar without knowing the avatar classes.
  FakeServerManager::spawnFakeClone = &AvatarManagerCloneAtLocal;
  FakeServerManager::localAvatarPlace = &AvatarManagerLocalPlace;
  SharedUtils::SetActorNameLookups(&AvatarManagerActorNameFacts, nullptr);
  // Two refresh routines share one queue, so at most two accessory rebuilds are in progress at a
  // time. Each ends when its Ref goes empty.
  if (GCR* runner = GCR::instance())
    for (int i = 0; i < 2; ++i) runner->StartCoroutine(AccessoryRefreshRoutine(Ref<AvatarManager>(this)));
}

void AvatarManager::MOnDestroy() {
  // Clear returns at once when there is no instance, so it has to run before the base class is
  // torn down.
  Clear();
  // Only a manager that installed the handlers and hooks removes them, so one that never started
  // leaves another's in place.
  if (listening_) {
    CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarCreate, this, &AvatarManager::OnAvatarCreate);
    CoreMessageManager::RemoveListener(NetworkEventID::OnJoinRoomSuccess, this, &AvatarManager::OnJoinRoomSuccess);
    CoreMessageManager::RemoveListener(NetworkEventID::OnSfsConnectionLost, this, &AvatarManager::OnLogout);
    CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarUpdate, this, &AvatarManager::OnAvatarUpdate);
    CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarSwitch, this, &AvatarManager::OnAvatarSwitch);
    FakeServerManager::spawnFakeClone = nullptr;
    FakeServerManager::localAvatarPlace = nullptr;
    SharedUtils::SetActorNameLookups(nullptr, nullptr);
  }
  listening_ = false;
  SingletonManagerBase::MOnDestroy();
}

void AvatarManager::MUpdate() {
  SingletonManagerBase::MUpdate();
  const float now = Engine::Time::time();
  // Walks backwards so that erasing an entry does not shift one that is still to be visited: with
  // three entries it visits 2, 1, 0. An entry last renewed at 10 s is dropped at 15 s, which frees
  // the place of a build that never reported its end.
  for (size_t i = _buildingNetworkedAvatars.size(); i-- > 0;)
    if (now - _buildingNetworkedAvatars[i].startTime >= kBuildSlotSeconds)
      _buildingNetworkedAvatars.erase(_buildingNetworkedAvatars.begin() + static_cast<std::ptrdiff_t>(i));
}

void AvatarManager::OnAvatarCreate(AvatarCreateMessage& message) {
  // An avatar for another room must not appear in this one.
  if (message.IssRoomID != RealServerManager::RoomId) {
    Dbg::LogError("OnAvatarCreate: got avatar create for user in different room than me. roomID=" +
                  std::to_string(message.IssRoomID) + " currPrimaryRoomId=" + std::to_string(RealServerManager::RoomId));
    return;
  }
  std::shared_ptr<AvatarActionDef> action;
  // "0" stands for no action, so the chart is not asked for it.
  if (message.ActionDefID != "0") action = AvatarActionChartData::GetDefWithDefID(message.ActionDefID, true);
  // This can return an avatar that already existed, in which case the position in the message was
  // not applied; the log below therefore reads the actor's own position.
  ActorBase* actor = CreateNetworked(message.AvatarInfo, message.Position, message.Rotation);
  if (!actor) return;
  const Vector3 at = actor->transform()->position();
  DBG_LOG("#Room# " + actor->gameObject()->name() + " arrives at " + Invariant::ToString(at.x) + " " +
          Invariant::ToString(at.y) + " " + Invariant::ToString(at.z));
  if (action) actor->Action(action);
  actor->SetIsFlying(message.IsFlying);
  auto user = message.AvatarInfo ? message.AvatarInfo->userInfo() : nullptr;
  if (StatusEffectManager* effects = StatusEffectManager::instance(); effects && user) {
    // The message carries the full set of effects, so the old ones are cleared first; otherwise
    // effects from an earlier create would remain.
    effects->Clear(user->sfsUserId());
    for (const StatusEffectEntry& entry : message.StatusEffectData) effects->QueueAddStatusEffect(user->sfsUserId(), entry.defId);
  }
}

// Splits one update into a tagged message per node, so a listener registered under one tag is not
// called for the others.
void AvatarManager::OnAvatarUpdate(AvatarUpdateMessage& message) {
  for (AvatarUpdateMessage::Avatar& avatar : message.Avatars)
    for (AvatarUpdateNodeMessage& node : avatar.Nodes) CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarUpdateNode, node);
}

// Handles only the player's own switch: the look of any avatar, this one included, is changed by
// the avatar's own handler.
void AvatarManager::OnAvatarSwitch(AvatarSwitchMessage& message) {
  auto me = UserInfo::Me::User();
  if (!message.Success() || !message.AvatarInfo || !me) return;
  auto owner = message.AvatarInfo->userInfo();
  // The owner is compared by user name, so the check does not depend on both sides sharing one
  // user object.
  if (!owner || owner->userName() != me->userName()) return;
  if (NetworkManager::IsRealServerMode()) me->MoveAvatarToFront(message.AvatarInfo->invId);
  if (IHud* hud = IHud::instance()) hud->UpdateUsernameLabel();
  if (StatusEffectManager* effects = StatusEffectManager::instance()) effects->ReApplyStatusEffects(me->sfsUserId());
  // Set before the save, so the stored account data is taken from a user that already has the new
  // avatar.
  me->CurrentAvInfo = message.AvatarInfo;
  AccountListManager::SaveAvatarInfo(*me);
}

// Only sends the request. The current avatar changes when the server's switch message arrives, so
// nothing has changed yet when this returns.
void AvatarManager::AvatarSwitch(const std::shared_ptr<AvatarInfo>& record) {
  auto me = UserInfo::Me::User();
  // The test for a record matters: without it, a null request from a user with no current avatar
  // would compare equal and return without the popup below.
  if (record && me && record == me->CurrentAvInfo) return;
  const LevelDef* level = RoomManager::currentLevelDef.get();
  // With no current level there is no restriction, so only a missing record is refused.
  if (!record || (level && !level->IsAvatarAllowed(record->defID()))) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString(kAvatarNotAllowedText), "");
    return;
  }
  // In a minigame level the request is dropped without a message, even for an avatar the level
  // allows.
  if (level && level->levelType == ELevelType::MINIGAME) return;
  AvatarXtHandler::RequestSwitchAvatar(record->invId);
}

// An object already waiting is not queued again. Once a refresh has taken it out it may be queued
// anew, so a change during the refresh is not lost.
void AvatarManager::QueueAccessoryInfoUpdateWithAvatarObject(GameObject* avatar) {
  if (!avatar) return;
  if (std::none_of(_queuedAccessoryInfoUpdates.begin(), _queuedAccessoryInfoUpdates.end(),
                   [avatar](const auto& queued) { return queued.get() == avatar; }))
    _queuedAccessoryInfoUpdates.emplace_back(avatar);
}

Engine::Routine AvatarManager::AccessoryRefreshRoutine(Ref<AvatarManager> self) {
  while (self) {
    // Destroyed objects are dropped first, so the front entry taken below is alive.
    std::erase_if(_queuedAccessoryInfoUpdates, [](const auto& queued) { return !queued; });
    // Refreshes give way to networked builds: while even one build entry is left, the queue stands
    // still.
    if (!_queuedAccessoryInfoUpdates.empty() && _buildingNetworkedAvatars.empty()) {
      Ref<GameObject> next = _queuedAccessoryInfoUpdates.front();
      // Removed before the refresh yields; otherwise the second routine could pick the same object
      // while the first is still working on it.
      _queuedAccessoryInfoUpdates.erase(_queuedAccessoryInfoUpdates.begin());
      if (GameObject* go = next.get())
        if (auto* actor = go->GetComponent<ActorBase>()) co_yield actor->UpdateAccessoriesFromInfoRoutine();
    }
    // Waits a frame on every pass, so an empty queue does not spin.
    co_yield nullptr;
  }
}

// --- group tree ---

void AvatarManager::BuildActorGroup() {
  // The reference reads as null once the root has been destroyed, so the tree is then built
  // afresh.
  if (_actorGroup) return;
  auto make = [](const char* name, bool survive) {
    GameObject* go = GameObject::Create(name);
    if (survive) go->AddComponent<CoreDoNotDestroyOnLoad>();
    return go->transform();
  };
  Transform* root = make("Actors", true);
  root->SetAsFirstSibling();
  Transform* avatars = make("NetworkedAvatars", true);
  Transform* local = make("LocalPlayer", true);
  Transform* pets = make("Pets", true);
  Transform* miniGame = make("MiniGame", false);
  Transform* npcs = make("NPCs", true);
  // Each child is moved to the front in turn, so the final order is the reverse of this list:
  // LocalPlayer, NetworkedAvatars, Pets, MiniGame, NPCs.
  for (Transform* child : {npcs, miniGame, pets, avatars, local}) {
    child->SetParent(root, false);
    child->SetAsFirstSibling();
  }
  _actorGroup = root;
  _avatarGroup = avatars;
  _localGroup = local;
  _petGroup = pets;
  _miniGameGroup = miniGame;
  _npcGroup = npcs;
}

Transform* AvatarManager::GetActorGroupTransform(ActorParentGroup group) {
  // Builds the tree on first use, so callers need no set-up call.
  BuildActorGroup();
  switch (group) {
    case ActorParentGroup::Actor: return _actorGroup.get();
    case ActorParentGroup::Avatar: return _avatarGroup.get();
    case ActorParentGroup::AvatarLocal: return _localGroup.get();
    case ActorParentGroup::Pet: return _petGroup.get();
    case ActorParentGroup::MiniGame: return _miniGameGroup.get();
    case ActorParentGroup::NPC: return _npcGroup.get();
  }
  // Reached only for a value with no case above; the root is returned so that the actor still gets
  // a parent.
  Dbg::LogError("Unknown actor group parent: " + ToString(group));
  return _actorGroup.get();
}

// --- registered actors ---

std::vector<ActorBase*> AvatarManager::Avatars() { return Live(_registeredAvatars); }
// Like Avatars, returns a fresh vector, so registering or unregistering during a loop over it does
// not disturb the loop.
std::vector<ActorBase*> AvatarManager::Pets() { return Live(_registeredPets); }

void AvatarManager::RegisterAvatar(ActorBase* actor) {
  if (!actor) return;
  if (std::none_of(_registeredAvatars.begin(), _registeredAvatars.end(), [actor](const auto& a) { return a.get() == actor; }))
    _registeredAvatars.emplace_back(actor);
  // The id map keeps its present live holder; only a missing or destroyed one is replaced.
  // Register, by contrast, replaces whoever is there.
  if (actor->userInfo && !GetBySfsUserId(actor->userInfo->sfsUserId())) Register(actor);
}

void AvatarManager::UnregisterAvatar(ActorBase* actor) {
  std::erase_if(_registeredAvatars, [actor](const auto& a) { return !a || a.get() == actor; });
  // Removes the actor under whatever id it was stored, since its user may have changed or gone.
  // Other destroyed actors can stay in the map; they read as null.
  std::erase_if(registeredAvatars, [actor](const auto& entry) { return entry.second.get() == actor; });
}

void AvatarManager::RegisterPet(ActorBase* actor) {
  if (actor && std::none_of(_registeredPets.begin(), _registeredPets.end(), [actor](const auto& a) { return a.get() == actor; }))
    _registeredPets.emplace_back(actor);
}

// Also clears out destroyed pets, so the list does not grow with dead references.
void AvatarManager::UnregisterPet(ActorBase* actor) {
  std::erase_if(_registeredPets, [actor](const auto& a) { return !a || a.get() == actor; });
}

// Goes through the user record and not the registries, and gives null for a user without a current
// avatar record even if an actor is still set.
ActorBase* AvatarManager::GetByUserName(const std::string& userName) {
  auto user = UserInfo::GetByUserName(userName);
  if (!user || !user->CurrentAvInfo) return nullptr;
  return user->CurrentAvatar.get();
}

void AvatarManager::Register(ActorBase* actor) {
  if (!actor || !actor->userInfo) return;
  registeredAvatars[actor->userInfo->sfsUserId()] = Ref<ActorBase>(actor);
}

// Null means either an unknown id or an actor that has been destroyed.
ActorBase* AvatarManager::GetBySfsUserId(int32_t serverUserId) {
  const auto it = registeredAvatars.find(serverUserId);
  return it == registeredAvatars.end() ? nullptr : it->second.get();
}

// Only forgets the avatars: no object is destroyed, and the pet list is left alone.
void AvatarManager::ClearRegistry() {
  registeredAvatars.clear();
  _registeredAvatars.clear();
}

// --- creation ---

ActorBase* AvatarManager::Instantiate(const std::string& templateId, const std::shared_ptr<ActorInfo>& record,
                                      Vector3 position, Quaternion rotation) {
  // An id that was never downloaded and one whose download failed end the same way here, in an
  // error and null.
  auto found = _actorToBundleIDDefIDTemplateDict.find(templateId);
  GameObject* actorTemplate = found == _actorToBundleIDDefIDTemplateDict.end() ? nullptr : found->second.get();
  if (!actorTemplate) {
    Dbg::LogError("Unabled to create Actor with ID: " + templateId);
    return nullptr;
  }
  GameObject* made = GameObject::Instantiate(*actorTemplate);
  // Placed before it is activated, so code that runs on activation finds the actor at its final
  // position.
  made->transform()->SetPositionAndRotation(position, rotation);
  made->SetActive(true);
  auto* actor = made->GetComponent<ActorBase>();
  if (!actor) {
    Dbg::LogError("Actor template " + templateId + " has no actor controller");
    // A clone without a controller is destroyed, or it would stay in the scene with nobody to own
    // it.
    Engine::Object::Destroy(made);
    return nullptr;
  }
  actor->roomIDAtCreation = RealServerManager::RoomId;
  // A template "Avatar" with a record named "Rex" gives "(Avatar) Rex"; without a record the part
  // after the bracket is empty.
  made->SetName("(" + actorTemplate->name() + ") " + (record ? record->LocalizedNameText() : std::string()));
  return actor;
}

ActorBase* AvatarManager::CreateAvatarNow(const std::string& templateId, const std::shared_ptr<ActorInfo>& record,
                                          Vector3 position, Quaternion rotation, Finished finished,
                                          Transform* parentOverride) {
  ActorBase* actor = Instantiate(templateId, record, position, rotation);
  // On failure the finished callback is not called, so callers must check for null and not only
  // wait for it.
  if (!actor) return nullptr;
  if (parentOverride) {
    // Under an override the actor is moved to the parent's origin, so the position argument has no
    // lasting effect, while the rotation is kept. Under a group both are kept.
    actor->transform()->SetParent(parentOverride, true);
    actor->transform()->SetLocalPosition(Vector3::zero());
  } else {
    actor->transform()->SetParent(GetActorGroupTransform(actor->parentGroup), true);
  }
  // Comes after parenting, so the look is built with the actor in its final place in the tree.
  actor->UpdateAvatarInfo(record, std::move(finished), false);
  return actor;
}

ActorBase* AvatarManager::CreateAvatarNow(const std::string& templateId, const std::shared_ptr<ActorInfo>& record,
                                          Transform* parent, Finished finished) {
  const Vector3 position = parent ? parent->position() : Vector3::zero();
  const Quaternion rotation = parent ? parent->rotation() : Quaternion::identity();
  ActorBase* actor = Instantiate(templateId, record, position, rotation);
  if (!actor) return nullptr;
  if (parent) {
    actor->transform()->SetParent(parent, true);
    // Reparenting keeps the world scale, which leaves a compensating local scale: under a parent
    // scaled by 2, a unit-sized actor would get 0.5. Resetting the local values makes the actor
    // take on its parent's scale, position and rotation in full.
    actor->transform()->SetLocalScale(Vector3::one());
    actor->transform()->SetLocalPosition(Vector3::zero());
    actor->transform()->SetLocalRotation(Quaternion::identity());
  } else {
    actor->transform()->SetParent(GetActorGroupTransform(actor->parentGroup), true);
  }
  actor->UpdateAvatarInfo(record, std::move(finished), false);
  return actor;
}

Engine::Routine AvatarManager::CreateAvatarAndWait(std::string templateId, std::shared_ptr<ActorInfo> record,
                                                   Vector3 position, Quaternion rotation, Finished callback, bool) {
  // Shared with the completion callback, which may run after this routine has ended.
  auto done = std::make_shared<bool>(false);
  ActorBase* actor = Instantiate(templateId, record, position, rotation);
  if (!actor) {
    // The callback runs on failure too, with null, so whoever waits for it is not left waiting.
    if (callback) callback(nullptr);
    co_return;
  }
  actor->transform()->SetParent(GetActorGroupTransform(actor->parentGroup), true);
  // If the actor is destroyed while its look is being built, this reads as null: the loop ends and
  // the callback gets null.
  Ref<ActorBase> made(actor);
  actor->UpdateAvatarInfo(record, [done](ActorBase*) { *done = true; }, false);
  bool* flag = done.get();
  while (!*flag && made) co_yield nullptr;
  if (callback) callback(made.get());
}

ActorBase* AvatarManager::CreateNetworked(const std::shared_ptr<ActorInfo>& record, Vector3 position,
                                          Quaternion rotation) {
  // Picks the template from the user first and the running game second. A negative id, such as -1,
  // takes "27979" whatever game is running; otherwise a game other than None selects its template,
  // and with no game or no hook "22088" stays.
  auto user = record ? record->userInfo() : nullptr;
  std::string templateId = "22088";
  if (user && user->sfsUserId() < 0) {
    templateId = "27979";
  } else if (runningRoomGame) {
    const RoomGame game = runningRoomGame();
    if (game == RoomGame::MazeRun) templateId = "48331";
    else if (game != RoomGame::None) templateId = "76524";
  }
  ActorBase* actor = nullptr;
  // A user gets only one networked avatar. The existing one is returned as it stands, without the
  // new record or position, and "AvatarCreated" is still sent for it.
  if (user && dynamic_cast<Avatar_Network*>(user->CurrentAvatar.get())) {
    actor = user->CurrentAvatar.get();
    Dbg::LogError("Attempted to create networked avatar for " + std::to_string(user->sfsUserId()) +
                  " but it already exists!");
  } else {
    actor = Instantiate(templateId, record, position, rotation);
    if (!actor) return nullptr;
    if (auto* network = dynamic_cast<Avatar_Network*>(actor)) network->InitFromCreate(record);
    actor->transform()->SetParent(GetActorGroupTransform(actor->parentGroup), true);
    // Only the record is set; unlike CreateAvatarNow, no UpdateAvatarInfo is called here, and the
    // loading spiral marks the actor meanwhile.
    actor->setInfo(record);
    FeatureWindows::ShowActorLoadingSpiral(actor);
    // Set before "AvatarCreated" goes out, so its listeners can already reach the actor through
    // the user.
    if (user) user->CurrentAvatar = actor;
  }
  CoreMessageManager::SendMessageOld("AvatarCreated", {"avatar", actor});
  return actor;
}

// Unlike CreateNetworked, this neither makes the clone its user's current avatar nor announces it.
ActorBase* AvatarManager::CreateFakeClone(const std::shared_ptr<ActorInfo>& record, Vector3 position,
                                          Quaternion rotation) {
  ActorBase* actor = Instantiate("38273", record, position, rotation);
  if (!actor) return nullptr;
  if (auto* clone = dynamic_cast<Avatar_FakeClone*>(actor)) clone->InitFromCreate(record);
  actor->transform()->SetParent(GetActorGroupTransform(actor->parentGroup), true);
  actor->setInfo(record);
  return actor;
}

ActorBase* AvatarManager::CreateLocal(Vector3 position, Quaternion rotation, const std::string& templateId) {
  // The old local avatar goes first, even if the creation below fails.
  Avatar_Local::DestroyInstance();
  // Without a logged-in user, falls back to the offline server. The user is read again afterwards
  // because connecting may have provided one.
  if (!UserInfo::Me::User()) {
    if (NetworkManager* network = NetworkManager::instance()) {
      network->SetServerMode(ServerMode::FakeServer);
      network->Connect();
    }
  }
  auto user = UserInfo::Me::User();
  if (user) AccountListManager::SaveAvatarInfo(*user);
  std::shared_ptr<ActorInfo> record = user ? user->CurrentAvInfo : nullptr;
  // For this template the selected pet takes the place of the avatar's record; if none is
  // selected, the avatar's record is used.
  if (templateId == kExpeditionPetTemplate && ExpeditionManager::SelectedPet) record = ExpeditionManager::SelectedPet;
  ActorBase* actor = CreateAvatarNow(templateId, record, position, rotation, nullptr, nullptr);
  auto* local = dynamic_cast<Avatar_Local*>(actor);
  // If creation fails or the template is not a local avatar, local is null, and both the user and
  // the instance are cleared while the actor itself is still returned.
  if (user) user->CurrentAvatar = local;
  Avatar_Local::SetInstance(local);
  return actor;
}

ActorBase* AvatarManager::CreateSpeedTestDummy() {
  // The id -1 is negative, as for the users to whom CreateNetworked gives the same "27979"
  // template.
  auto user = UserInfo::Create("Dummy", UserNameStatus::Moderated, -1);
  auto record = AvatarInfo::CreateRandom();
  if (record) record->setUserInfo(user);
  Avatar_Local* local = Avatar_Local::instance();
  Vector3 position = local ? local->transform()->position() : Vector3::zero();
  // Scatters dummies in a square around the player: from x = 5, the new x lies between -5 and 15.
  position.x += Engine::Random::Range(-10.0f, 10.0f);
  position.z += Engine::Random::Range(-10.0f, 10.0f);
  Engine::NavMeshHit hit;
  // Moves the point onto the navigation mesh if there is some within 50 units; otherwise the
  // scattered point is used as it is.
  if (Engine::NavMesh::SamplePosition(position, hit, 50, 1)) position = hit.position;
  const Quaternion rotation = local ? local->transform()->rotation() : Quaternion::identity();
  return CreateAvatarNow("27979", record, position, rotation, nullptr, nullptr);
}

void AvatarManager::Clear() {
  if (!instance()) return;
  // Destroying the root takes every actor below it along. It happens at once, so the loop below
  // finds only avatars placed elsewhere, for example under a parent override.
  if (Transform* root = _actorGroup.get()) Engine::Object::DestroyImmediate(root->gameObject());
  // Reset together, so the next request for a group builds a whole new tree and not a partial one.
  _actorGroup = _avatarGroup = _localGroup = _petGroup = _miniGameGroup = _npcGroup = nullptr;
  for (const auto& avatar : _registeredAvatars)
    if (ActorBase* actor = avatar.get()) Engine::Object::Destroy(actor->gameObject());
  _registeredAvatars.clear();
}

// --- visibility ---

int AvatarManager::GetLayerForVisibilityToggle(bool on) {
  // Hiding moves objects to another layer and does not deactivate them, so hidden actors keep
  // running.
  return Engine::LayerMask::NameToLayer(on ? "Player" : "CameraBackground");
}

void AvatarManager::ToggleGroupVisibility(ActorParentGroup group, bool on) {
  // Applies to the group's transform and creates the tree if it does not exist yet.
  CoreTransformExtensions::SetLayer(GetActorGroupTransform(group), GetLayerForVisibilityToggle(on));
}

void AvatarManager::ToggleNameTags(bool on) {
  FeatureWindows::SetNameTagCanvasLayer(on ? "NameBadge" : "CameraBackground");
}

// --- networked build queue ---

void AvatarManager::AddBuildNetworkedAvatar(ActorBase* actor) {
  if (!actor) return;
  // Adding an actor again neither moves it in the queue nor renews its time.
  if (std::none_of(_buildingNetworkedAvatars.begin(), _buildingNetworkedAvatars.end(),
                   [actor](const auto& item) { return item.actor.get() == actor; }))
    _buildingNetworkedAvatars.push_back({Ref<ActorBase>(actor), Engine::Time::time()});
}

void AvatarManager::RemoveBuildNetworkedAvatar(ActorBase* actor) {
  std::erase_if(_buildingNetworkedAvatars, [actor](const auto& item) { return !item.actor || item.actor.get() == actor; });
}

bool AvatarManager::AllowBuildNetworkedAvatar(ActorBase* actor) {
  // Destroyed actors are removed before places are counted, or they would hold up those behind
  // them.
  std::erase_if(_buildingNetworkedAvatars, [](const auto& item) { return !item.actor; });
  const auto it = std::find_if(_buildingNetworkedAvatars.begin(), _buildingNetworkedAvatars.end(),
                               [actor](const auto& item) { return item.actor.get() == actor; });
  // An actor that is not in the queue is not limited.
  if (it == _buildingNetworkedAvatars.end()) return true;
  // Asking renews the entry, so an actor that keeps asking while it waits is not timed out by
  // MUpdate.
  it->startTime = Engine::Time::time();
  // With three actors queued, those at 0 and 1 may build and the one at 2 may not. When either of
  // the first two leaves, the third moves up to 1 and is allowed.
  return static_cast<size_t>(it - _buildingNetworkedAvatars.begin()) < kConcurrentNetworkedBuilds;
}

// This state is static and outlives any one manager, so it has to be emptied explicitly. Only the
// references are dropped; no object is destroyed here.
void AvatarManager::ResetStatics() {
  _actorToBundleIDDefIDTemplateDict.clear();
  _registeredAvatars.clear();
  _registeredPets.clear();
  registeredAvatars.clear();
  _buildingNetworkedAvatars.clear();
  _queuedAccessoryInfoUpdates.clear();
  _actorGroup = _avatarGroup = _localGroup = _petGroup = _miniGameGroup = _npcGroup = nullptr;
  runningRoomGame = nullptr;
}
