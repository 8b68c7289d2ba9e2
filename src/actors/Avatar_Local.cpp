/*
 * Carries out what the player asks of their own avatar: movement requests go to the mover on the
 * same object, while chat, actions, emotes and hosting are sent to the server and then shown or
 * announced locally. MStart must cache the user's server id before it adds the bus listeners,
 * because the id is their tag, and MOnDestroy undoes both that and the manager registration. The
 * enable, disable and destroy hooks share one static instance, which the latest avatar to be
 * enabled or started holds. The timer that ends a persistent emote is static too and runs on Core,
 * so it doesn't depend on a particular avatar object.
 */
#include "actors/Avatar_Local.h"

#include <cmath>
#include <optional>
#include <utility>

#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "core/Core.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/ChatXtHandler.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "net/requests/AvatarXtHandler.h"
#include "util/InvariantNumber.h"
#include "actors/AvatarManager.h"
#include "world/FlyingUtils.h"
#include "world/LevelBase.h"
#include "world/RoomManager.h"
#include "world/audio/SuitAudioPlayer.h"
#include "actors/ActorMesh_FootFX.h"

namespace {
constexpr int kBubbleChat = 1;
constexpr const char* kChatEllipsis = "17458";
constexpr const char* kActionAnalytics = "17468";
}  // namespace

Engine::MemberTable Avatar_Local::MakeMemberTable() {
  return Engine::MemberTableBuilder<Avatar_Local>("Avatar_Local").Base<ActorBase>().Build();
}

KVRT_BUNDLE_COMPONENT(Avatar_Local);

void Avatar_Local::Awake() {
  AvatarBase::Awake();
  // A mover already on the object is kept, so its settings survive; one is added only when none is
  // found.
  if (!gameObject()->GetComponent<Actor_Mover_World>()) gameObject()->AddComponent<Actor_Mover_World>();
}

void Avatar_Local::OnEnable() {
  AvatarBase::OnEnable();
  instance_ = this;
}

void Avatar_Local::OnDisable() {
  // Only the current holder clears the instance. If avatar A is enabled, then B, and A is disabled
  // afterwards, the instance still points to B; an unconditional reset would lose it.
  if (instance_.get() == this) instance_ = nullptr;
  AvatarBase::OnDisable();
}

void Avatar_Local::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  AvatarBase::OnDestroy();
}

void Avatar_Local::MOnEnable() {
  AvatarBase::MOnEnable();
  instance_ = this;
}

void Avatar_Local::MOnDisable() {
  // The base hook runs first here, so code it calls can still reach this avatar through
  // instance(). OnDisable clears the instance before its base call instead.
  AvatarBase::MOnDisable();
  if (instance_.get() == this) instance_ = nullptr;
}

// The local avatar's bus listeners in their registration order: the shared rows under its user
// id and the two inventory replies, which carry no tag.
struct Avatar_Local::LocalListener {
  // `shared` matters only for the Shared kind; the two inventory kinds leave it at its default,
  // and Listen doesn't read it for them.
  enum class Kind { Shared, ClothingInventory, PetClothingInventory };
  Kind kind = Kind::Shared;
  Listener shared = Listener::Switch;
};

// One table drives both adding and removing, so the two can't drift apart. The size is also fixed
// in the header: with fewer than 11 rows, the rest would default to Shared and Switch and register
// that listener again.
const Avatar_Local::LocalListener Avatar_Local::kLocalListeners[11] = {
    {LocalListener::Kind::Shared, Listener::Switch},
    {LocalListener::Kind::Shared, Listener::PetSwitch},
    {LocalListener::Kind::ClothingInventory},
    {LocalListener::Kind::Shared, Listener::Data},
    {LocalListener::Kind::Shared, Listener::ClothingChanged},
    {LocalListener::Kind::Shared, Listener::ClothingInUse},
    {LocalListener::Kind::Shared, Listener::HostPvp},
    {LocalListener::Kind::Shared, Listener::Emote},
    {LocalListener::Kind::Shared, Listener::PetClothingChanged},
    {LocalListener::Kind::Shared, Listener::PetClothingInUse},
    {LocalListener::Kind::PetClothingInventory},
};

void Avatar_Local::Listen(bool on) {
  using M = CoreMessageManager;
  // The tag is rebuilt on each call, so _cachedSFSUserId must hold the same value on removal as on
  // adding. A user id of 42 gives the tag "42" both times.
  const std::string tag = Invariant::ToString(_cachedSFSUserId);
  for (const LocalListener& row : kLocalListeners) {
    switch (row.kind) {
      case LocalListener::Kind::Shared:
        if (on) AddListener(row.shared, tag);
        else RemoveListener(row.shared, tag);
        break;
      case LocalListener::Kind::ClothingInventory:
        if (on)
          M::AddListener<Avatar_Local, ClothingInventoryMessage>(NetworkEventID::OnClothingInventory, this,
                                                                 &Avatar_Local::OnInventory);
        else
          M::RemoveListener<Avatar_Local, ClothingInventoryMessage>(NetworkEventID::OnClothingInventory, this,
                                                                    &Avatar_Local::OnInventory);
        break;
      case LocalListener::Kind::PetClothingInventory:
        if (on)
          M::AddListener<Avatar_Local, PetClothingInventoryMessage>(NetworkEventID::OnPetClothingInventory, this,
                                                                    &Avatar_Local::OnPetInventory);
        else
          M::RemoveListener<Avatar_Local, PetClothingInventoryMessage>(NetworkEventID::OnPetClothingInventory, this,
                                                                       &Avatar_Local::OnPetInventory);
        break;
    }
  }
}

void Avatar_Local::MStart() {
  AvatarBase::MStart();
  const auto user = UserInfo::Me::User();
  // Without a user there is no id to listen under, so the avatar stays unregistered and listening_
  // stays false, which makes MOnDestroy skip the removal.
  if (!user) return;
  instance_ = this;
  if (!gameObject()->GetComponent<ActorMesh_FootFX>()) gameObject()->AddComponent<ActorMesh_FootFX>();
  _cachedSFSUserId = user->sfsUserId();
  listening_ = true;
  Listen(true);
  AvatarManager::RegisterAvatar(this);
}

void Avatar_Local::MOnDestroy() {
  AvatarBase::MOnDestroy();
  if (instance_.get() == this) instance_ = nullptr;
  // The exchange resets the flag as it reads it, so listeners are removed only after MStart added
  // them, and not again on a repeated call.
  if (std::exchange(listening_, false)) Listen(false);
  AvatarManager::UnregisterAvatar(this);
}

void Avatar_Local::OnPetInventory(PetClothingInventoryMessage&) {
  // Either pet slot may be empty, so each is tested before its accessories are refreshed.
  for (Actor_Pet* pet : {ActivePetPrimary.get(), ActivePetSecondary.get()})
    if (pet) pet->UpdateAccessoriesFromInfo();
}

void Avatar_Local::DestroyInstance() {
  if (Avatar_Local* avatar = instance_.get()) Engine::Object::Destroy(avatar->gameObject());
  // Emptied here directly, so instance() returns null as soon as this call ends, whenever the
  // object's own disable and destroy hooks run.
  instance_ = nullptr;
}

void Avatar_Local::HideEmote() {
  emoteShown = false;
  activeEmote.clear();
}

// After every rebuild: up into the air where the player can fly and has not chosen to stay on the
// ground, else down, placed at once.
void Avatar_Local::InitFlight() {
  Actor_Mover_World* mover = Mover();
  // Does nothing until there is both a mover and a level, as the flight choice is applied through
  // the first and depends on the second.
  if (!mover || !LevelBase::instance()) return;
  mover->FlightTransition(FlyingUtils::CanFly() && !FlyingUtils::PlayerEnabledNoFlyMode(), true, true, nullptr);
}

void Avatar_Local::Teleport(Engine::Transform* point, Engine::Transform* destination, bool usePointRotation) {
  if (!point) return;
  if (Actor_Mover_World* mover = Mover()) {
    std::optional<Engine::Vector3> to;
    if (destination) to = destination->position();
    std::optional<Engine::Quaternion> rotation;
    // A destination overrides the flag: with one given, the mover gets no rotation even if
    // usePointRotation is true.
    if (!destination && usePointRotation) rotation = point->rotation();
    mover->Teleport(point->position(), to, rotation);
  }
  CoreMessageManager::SendMessage("OnLocalPlayerTeleport");
  // The yaw is read from the avatar's transform after the mover call, while the position comes
  // from the point itself. The message above and this node go out even when there is no mover.
  if (!destination)
    AvatarXtHandler::QueueTeleportUpdateNode(point->position(), Actor_Mover_World::WholeYaw(transform()->rotation()));
}

float Avatar_Local::VelocityMagnitude() {
  if (velocityMagnitude) return *velocityMagnitude;
  Actor_Mover_World* mover = Mover();
  return mover ? mover->VelocityMagnitude : 0.0f;
}

void Avatar_Local::NavigateToPos(Engine::Vector3 position) {
  if (Actor_Mover_World* mover = Mover()) mover->NavigateToPos(position, std::nullopt, true);
}

void Avatar_Local::ExitToPos(Engine::Transform* destination) {
  if (Actor_Mover_World* mover = Mover()) mover->ExitToPos(destination);
}

// Stops the suit's audio once per raised flag. The flag is lowered even when there is no body or
// accessory set, so later calls return at once until something raises it again.
void Avatar_Local::StopSuitMusicIfSet() {
  if (!_resetMusicOnFinishAction) return;
  if (ActorMesh* body = Mesh(); body && body->activeAccessorySetDef)
    SuitAudioPlayer::StopSuitAudio(body->activeAccessorySetDef->defID);
  _resetMusicOnFinishAction = false;
}

bool Avatar_Local::NavigatePlayerOnWorldTap(float x, float y) {
  navigationCalls.push_back({"Tap", x, y});
  // A tap stops the suit music before the mover is asked, so the music ends even if the tap leads
  // nowhere. A drag stops it only when the mover reports movement.
  StopSuitMusicIfSet();
  Actor_Mover_World* mover = Mover();
  return mover && mover->NavigatePlayerOnWorldTap(x, y);
}

bool Avatar_Local::NavigatePlayerOnWorldDrag(float x, float y, bool fromInput) {
  navigationCalls.push_back({"Drag", x, y, fromInput});
  Actor_Mover_World* mover = Mover();
  const bool moves = mover && mover->NavigatePlayerOnWorldDrag(x, y, fromInput);
  if (moves) StopSuitMusicIfSet();
  return moves;
}

void Avatar_Local::BeginNavigationTouch() {
  navigationCalls.push_back({"Begin"});
  if (Actor_Mover_World* mover = Mover()) mover->BeginNavigationTouch();
}

void Avatar_Local::ReleaseNavigationTouch() {
  navigationCalls.push_back({"Release"});
  if (Actor_Mover_World* mover = Mover()) mover->ReleaseNavigationTouch();
}

void Avatar_Local::Chat(const std::string& text, int chatType) {
  chats.emplace_back(text, chatType);
  if (chatType == kBubbleChat) {
    ChatXtHandler::SendBubbleChatMessage(text);
    // Raised for bubble chat only; typed text takes the other branch and reaches no local
    // callback.
    if (OnBubbleChat) OnBubbleChat(text);
  } else {
    ChatXtHandler::SendTypedChatMessage(text);
  }
  ShowChat(LocalizationChartData::GetString(kChatEllipsis));
}

void Avatar_Local::Action(const std::string& actionDefId) {
  // A lookup that yields null is harmless, since the overload returns before recording or sending
  // anything.
  Action(AvatarActionChartData::GetDefWithDefID(actionDefId, true));
}

// The order is: record, queue for the server, log, stop suit music, raise OnAction, then let the
// base class perform it. Server and listeners are therefore told whatever the base class decides
// to do with the action.
void Avatar_Local::Action(const std::shared_ptr<AvatarActionDef>& def, std::optional<Engine::Vector3> position,
                          std::optional<Engine::Quaternion> rotation) {
  if (!def) return;
  actions.push_back(def->defID);
  Actor_Mover_World* mover = Mover();
  // The transition into a slide counts as sliding. In both states only the action id is queued,
  // without position or yaw.
  const bool sliding = mover && (mover->State() == ActorMoverState::Slide ||
                                 mover->State() == ActorMoverState::SlideTransition);
  if (sliding) {
    AvatarXtHandler::QueueSlideActionUpdateNode(def->defID);
  } else {
    // A caller's position and rotation take precedence; whichever is missing is read from the
    // avatar's transform.
    const int32_t yaw = Actor_Mover_World::WholeYaw(rotation ? *rotation : transform()->rotation());
    AvatarXtHandler::QueueActionUpdateNode(position ? *position : transform()->position(), yaw, def->defID);
  }
  if (AnalyticsManager* analytics = AnalyticsManager::instance()) {
    // Without a loaded analytics chart the event is null, and KVEvent is still called with the
    // animation name.
    const auto event = AnalyticsChartData::HasInstance() ? AnalyticsChartData::GetDefWithDefID(kActionAnalytics, false)
                                                         : nullptr;
    analytics->KVEvent(event.get(), def->animationName);
  }
  StopSuitMusicIfSet();
  OnAction(*def);
  AvatarBase::Action(def, position, rotation);
}

void Avatar_Local::ShowHostPVP(const std::shared_ptr<MiniGameDef>& def) {
  if (!def) return;
  // A persistent emote and the host bubble don't coexist: the emote is hidden locally and cleared
  // through the chat handler before the bubble is shown and sent.
  HidePersistentEmote();
  ChatXtHandler::ClearPersistentEmote();
  AvatarBase::ShowHostPVP(def);
  // Kept in the avatar's info as well, so the hosted game can be read from the record and not just
  // from the bubble.
  if (info()) info()->hostPvpDef = def;
  ChatXtHandler::SendHostPvp(def->defID);
  RemoteAnalyticsManager::LogEventWithUUID("pvp_host", false, {{"minigame_def_id", def->defID}});
}

void Avatar_Local::ShowHostTrade(const std::shared_ptr<TradeItem>& listing, const std::shared_ptr<BaseDef>& itemDef) {
  AvatarBase::ShowHostTrade(listing, itemDef);
}

void Avatar_Local::Emote(const std::shared_ptr<AvatarEmoteDef>& def, const std::string& data, bool) {
  if (!def) return;
  if (def->isPersistent) {
    if (Core* core = Core::instance()) {
      // One timer serves all persistent emotes, so a new one replaces the old. If a 30 s emote is
      // sent at 0 s and another at 20 s, the clear comes at 50 s; without the stop, the first
      // timer would end the second emote at 30 s.
      if (_persistentEmoteTimer.IsRunning()) core->StopCoroutine(_persistentEmoteTimer);
      _persistentEmoteTimer = core->StartCoroutine(PersistentEmoteTimer(def->duration));
    }
  }
  // Empty data is sent as no value, not as an empty string.
  ChatXtHandler::SendEmote(def->defID, data.empty() ? std::nullopt : std::optional<std::string>(data));
  // Only a passing emote is shown from here; for a persistent one this method just sends it and
  // starts its timer.
  if (!def->isPersistent) ShowEmote(*def, data, false);
  // OnEmote is a std::function, which throws when called empty, hence the test.
  if (OnEmote) OnEmote(*def);
}

Engine::Routine Avatar_Local::PersistentEmoteTimer(float duration) {
  co_yield Engine::WaitForSeconds{duration};
  // Once the duration is over, it checks again each frame until the player is in a world room, so
  // an emote that runs out elsewhere is cleared on return.
  while (true) {
    RoomManager* rooms = RoomManager::instance();
    if (rooms && rooms->IsWorld()) break;
    co_yield nullptr;
  }
  ChatXtHandler::ClearPersistentEmote();
  // The user is fetched only now, since the record may have changed or gone during the wait.
  if (auto me = UserInfo::Me::User(); me && me->CurrentAvInfo) me->CurrentAvInfo->persistentEmote = nullptr;
}

Engine::Routine Avatar_Local::ShowPendingPersistentEmote() {
  // The avatar can be destroyed during the half second, so the routine holds a checked reference
  // and ends quietly if it has become empty.
  Engine::Ref<Avatar_Local> self(this);
  co_yield Engine::WaitForSeconds{0.5f};
  if (!self) co_return;
  if (!UserInfo::Me::PendingPersistentEmoteDefId.empty()) {
    if (auto def = AvatarEmoteChartData::GetDefWithDefID(UserInfo::Me::PendingPersistentEmoteDefId, true)) {
      DBG_LOG("#Emotes# " + self->gameObject()->name() + " sends persistent emote " + def->defID + "|" +
              UserInfo::Me::PendingPersistentEmoteData);
      self->Emote(def, UserInfo::Me::PendingPersistentEmoteData, false);
    }
    // Cleared after Emote, which takes the pending data by reference and would otherwise see an
    // empty string. They are cleared even when no def was found, so an unknown id isn't tried
    // again.
    UserInfo::Me::PendingPersistentEmoteDefId.clear();
    UserInfo::Me::PendingPersistentEmoteData.clear();
  }
}
