/*
 * Turns room messages into objects in the level. A creation message is read at once, its model is
 * loaded, and the callback instantiates the item, sets it up and registers it under its UUID; the
 * use reply finds it by that UUID, hands over the gift and drops the entry. Room events go another
 * way: their objects get no registry entry, and their despawn is a bus message under the key the
 * object listens to. Payloads are read front to back, so the order of the reads is part of the
 * format. Loads and waits finish later, so callbacks copy plain values and test their `Ref`s.
 */
#include "world/level/RoomItemSpawnManager.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "content/BundleManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/HighlightChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/charts/RoomObjectChartData.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/defs/BaseDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/GiftInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/gift/GiftHandler.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "net/replies/room/RoomReplyMessages.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "world/LevelBase.h"
#include "world/PlayerCamera.h"
#include "world/RiftOrigin.h"
#include "world/RoomManager.h"
#include "world/fx/DestroyOverTime.h"
#include "world/fx/PlayerCameraFX.h"
#include "world/fx/TriggerEnterSlip.h"
#include "world/hideout/HideoutPracticeZonePhantoms.h"
#include "world/level/LevelEventManager.h"
#include "world/level/RoomEventObjects.h"
#include "world/level/RoomItemSpawn.h"
// A room bomb lands at its thrower's avatar body.
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;

namespace {

constexpr const char* kRoomBomb = "63788";
constexpr const char* kMemberChest = "63760";
// Chests in this list stand at the rift's chest locations when the level has a rift.
constexpr const char* kRiftChests[] = {"63759", "63760"};
// Joins the rift chests and the placed chests. Both creation and use choose the chest payload
// layout by this list, so an id missing here would be read differently or ignored.
constexpr const char* kChests[] = {"63759", "63760", "71207", "71208"};
constexpr const char* kPlacedChests[] = {"71207", "71208"};
// Has to contain the nocturnal animals and the blossoming flower as well: creation tests this list
// first, and their special treatment comes later inside the pick-up path.
constexpr const char* kPickups[] = {"66089", "66090", "66596", "66664", "66665",
                                    "66666", "66667", "66668", "66669", "70770"};
constexpr const char* kNocturnalAnimals[] = {"66596", "66665", "66666", "66667", "66668", "66669"};
constexpr const char* kBlossomingFlower = "66664";
constexpr const char* kPotOfGold = "79789";
constexpr const char* kBinoculars = "91821";
constexpr const char* kMicrogamePlacement = "97685";
constexpr const char* kRefusedChestHighlight = "71232";
constexpr const char* kRefusedChestText = "63897";
constexpr const char* kBombAtThrower = "64287";
constexpr const char* kBananaModel = "86572";
constexpr const char* kSummonPotion = "72475";
constexpr float kNotificationSeconds = 4.0f;

template <size_t N>
bool RoomItemListed(const char* const (&ids)[N], const std::string& id) {
  // The array's size is deduced, so a list can grow without a count to keep in step.
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The level's spawn point, or none.
Transform* RoomItemSpawnPoint() {
  LevelBase* level = LevelBase::instance();
  return level ? level->spawnPoint() : nullptr;
}

PlayerCameraFX* RoomItemCameraFX() {
  PlayerCamera* camera = PlayerCamera::instance();
  return camera ? camera->gameObject()->GetComponent<PlayerCameraFX>() : nullptr;
}

std::string RoomItemDisplayName(const std::string& userName, const std::string& fallback) {
  // The fallback is for a user with no local record; callers pass either an empty string or the
  // raw user name.
  const auto user = UserInfo::GetByUserName(userName);
  return user ? user->GetUserName(true) : fallback;
}

// "[563A24]" + the localized format with the highlighted name.
std::string RoomItemNotificationText(const std::string& formatId, const std::string& name,
                             std::vector<FormatArg> more = {}) {
  // The name is the first format argument and `more` follows it. For "Ana" the argument is
  // "[00ABFF]Ana[-]", where "[-]" ends the name's colour and returns to the outer one.
  std::vector<FormatArg> args = {std::string("[00ABFF]") + name + "[-]"};
  args.insert(args.end(), more.begin(), more.end());
  return "[563A24]" + LocalizationChartData::Format(formatId, args);
}

// Loads a bundle's model on the global runner and hands the template (or none) to `done`.
void LoadRoomItemModel(std::string path, std::function<void(GameObject*)> done) {
  BundleManager* bundles = BundleManager::instance();
  GCR* runner = GCR::instance();
  // Without the bundle manager or the runner the callback runs right here, before this function
  // returns, so callers treat a null model as an ordinary outcome.
  if (!bundles || !runner) return done(nullptr);
  runner->StartCoroutine(bundles->LoadBundledAsset<GameObject>(std::move(path), std::move(done)));
}

template <class T>
void SetRoomObjectExpiration(GameObject* object, std::optional<DateTime> expiration) {
  // An object without the component `T` is left alone, and an empty expiration means it does not
  // expire by time.
  if (T* timed = object ? object->GetComponent<T>() : nullptr) timed->expiration = expiration;
}

}  // namespace

void RoomItemSpawnManager::Init() {
  SingletonManagerBase::Init();
  Listen(true);
}

void RoomItemSpawnManager::Deinit() {
  Listen(false);
  SingletonManagerBase::Deinit();
}

void RoomItemSpawnManager::Listen(bool on) {
  // Makes repeated calls harmless: a second `Init` would otherwise register the listeners twice
  // and create each item twice.
  if (on == listening_) return;
  listening_ = on;
  if (on) {
    CoreMessageManager::AddListener(this, &RoomItemSpawnManager::RoomItemCreated);
    CoreMessageManager::AddListener(this, &RoomItemSpawnManager::RoomItemUsed);
    CoreMessageManager::AddListener(this, &RoomItemSpawnManager::OnRoomEvent);
  } else {
    CoreMessageManager::RemoveListener(this, &RoomItemSpawnManager::RoomItemCreated);
    CoreMessageManager::RemoveListener(this, &RoomItemSpawnManager::RoomItemUsed);
    CoreMessageManager::RemoveListener(this, &RoomItemSpawnManager::OnRoomEvent);
  }
}

// A UUID that is already registered is pointed at the new item.
void RoomItemSpawnManager::AddItem(const std::string& uuid, RoomItemSpawn* item) { _roomItems[uuid] = item; }

void RoomItemSpawnManager::RemoveItem(const std::string& uuid) { _roomItems.erase(uuid); }

// Gives null both for an unknown UUID and for an entry whose item has been destroyed.
RoomItemSpawn* RoomItemSpawnManager::GetItem(const std::string& uuid) const {
  const auto it = _roomItems.find(uuid);
  return it == _roomItems.end() ? nullptr : it->second.get();
}

bool RoomItemSpawnManager::isRoomObjectNocturnalAnimal(const std::string& defId) {
  return RoomItemListed(kNocturnalAnimals, defId);
}

// Maps the id of a phantom event to the room object it spawns, for example "71971" to "71969".
// Other ids give "-1".
std::string RoomItemSpawnManager::PhantomRoomEventToObjectDefID(const std::string& eventDefId) {
  if (eventDefId == "71200") return "71123";
  if (eventDefId == "71971") return "71969";
  if (eventDefId == "72489") return "72481";
  if (eventDefId == "73874") return "73872";
  return "-1";
}

// --- "ric" ---

void RoomItemSpawnManager::RoomItemCreated(RoomItemCreateMessage& message) {
  // Keeps one malformed payload from throwing into the message dispatch. It covers the reads made
  // here; a model callback that runs later is outside it. An id in none of the lists is passed
  // over silently.
  try {
    const std::string& id = message.ObjectDefId;
    if (id == kRoomBomb) CreateRoomBomb(message);
    else if (RoomItemListed(kChests, id)) CreateChest(message);
    else if (RoomItemListed(kPickups, id)) CreatePickup(message);
  } catch (const std::exception& e) {
    Dbg::LogError("#RoomItem# Bad \"ric\" of " + message.ObjectDefId + ": " + e.what());
  }
}

void RoomItemSpawnManager::CreateRoomBomb(RoomItemCreateMessage& message) {
  const std::string thrower = message.Data.ReadString();
  // Read only to move the reader past this string to the potion id.
  message.Data.ReadString();
  const std::string potionId = message.Data.ReadDefId();
  const std::string displayName = RoomItemDisplayName(thrower, "");
  const auto potion = PotionChartData::GetDefWithDefID(potionId, false);
  if (!potion) return Dbg::LogError("cPotionDef is NULL");
  if (!BaseDef::isValidDefID(potion->bundleIdRef)) return Dbg::LogError("Invalid bundleIdRef on potionDef");
  // Three steps, the later one winning: the origin, then the level's spawn point, then, if the
  // global switch is on, the avatar whose user name equals the thrower's. A thrower with no avatar
  // here leaves the bomb at the spawn point.
  Engine::Vector3 position = Engine::Vector3::zero();
  if (Transform* spawn = RoomItemSpawnPoint()) position = spawn->position();
  if (GlobalChartData::GetBoolWithDefID(kBombAtThrower, false))
    for (ActorMesh* mesh : Engine::FindObjectsOfType<ActorMesh>()) {
      ActorBase* actor = mesh->actorBase();
      if (actor && actor->userInfo && actor->userInfo->GetUserName() == thrower) position = mesh->transform()->position();
    }
  const auto bundle = BundleIDChartData::GetDefWithDefID(potion->bundleIdRef, false);
  if (!bundle) return;
  const Ref<RoomItemSpawnManager> self(this);
  // The position is captured by value, so the bomb lands where the thrower stood when the message
  // came, even if they move while the model loads.
  LoadRoomItemModel(bundle->path, [self, position, displayName, uuid = message.UUID](GameObject* model) {
    if (!self || !model) return;
    GameObject* bomb = SharedUtils::Instance(model, position, Engine::Quaternion::identity());
    RoomItemSpawn* item = bomb ? bomb->GetComponent<RoomItemSpawn>() : nullptr;
    if (!item) return;
    // A bomb has no definition and no expiry. Without a definition its use reply has an empty id
    // and takes the last branch of `RoomItemUsed`, and without an expiry the item's update never
    // times it out.
    item->Setup(displayName, uuid, nullptr, std::nullopt, false, 0);
    self->AddItem(uuid, item);
    Dbg::Log("#RoomItem# Room bomb " + uuid + " placed");
  });
  // Does not wait for the model: the notice appears while the bundle is still loading.
  UI_Window_Notification::OpenWindow(
      RoomItemNotificationText("53805", displayName, {LocalizationChartData::GetString(potion->localizedNameID)}),
      potion->imageChartRef, kNotificationSeconds, "", nullptr);
}

void RoomItemSpawnManager::CreateChest(RoomItemCreateMessage& message) {
  // Chest payloads start with the member flag, which the pick-up layout lacks; the expiry and the
  // spawn index follow in both.
  const bool memberOnly = message.Data.ReadBool();
  const DateTime expiration = message.Data.ReadVelmoraTimeMilliseconds();
  const int spawnIndex = message.Data.ReadInt();
  const std::string& defId = message.ObjectDefId;
  const auto def = RoomObjectChartData::GetDefWithDefID(defId, false);
  if (!def) return;
  Ref<Transform> spawn = RoomItemSpawnPoint();
  // The message's member flag, not the chest's id, picks between the two rift locations. A level
  // without a rift falls back to its spawn point.
  if (RoomItemListed(kRiftChests, defId))
    if (RiftOrigin* rift = Engine::FindObjectOfType<RiftOrigin>())
      spawn = memberOnly ? rift->transformChestLocationMember : rift->transformChestLocationNonMember;
  const Ref<RoomItemSpawnManager> self(this);
  LoadRoomItemModel(def->bundleID, [self, spawn, def, memberOnly, expiration, spawnIndex, uuid = message.UUID](GameObject* model) {
    // The spawn transform is held as a `Ref` because the level may be left during the load; in
    // that case no chest is made.
    if (!self || !model || !spawn) return;
    GameObject* chest = SharedUtils::Instance(model, spawn->position(), spawn->rotation());
    RoomItemSpawn* item = chest ? chest->GetComponent<RoomItemSpawn>() : nullptr;
    if (!item) return;
    item->Setup("", uuid, def, expiration, memberOnly, kGiftDelaySeconds);
    self->AddItem(uuid, item);
    Dbg::Log("#RoomItem# Chest " + def->defID + " " + uuid + " placed");
    // "71207" and "71208" are passed on with their spawn index, while the rift chests stay where
    // they were instanced.
    if (RoomItemListed(kPlacedChests, def->defID))
      if (LevelEventManager* events = LevelEventManager::instance()) events->PlaceRoomObject(chest, def->defID, spawnIndex);
  });
}

void RoomItemSpawnManager::CreatePickup(RoomItemCreateMessage& message) {
  const DateTime expiration = message.Data.ReadVelmoraTimeMilliseconds();
  const int spawnIndex = message.Data.ReadInt();
  const auto def = RoomObjectChartData::GetDefWithDefID(message.ObjectDefId, false);
  if (!def) return;
  const Ref<Transform> spawn = RoomItemSpawnPoint();
  const Ref<RoomItemSpawnManager> self(this);
  LoadRoomItemModel(def->bundleID, [self, spawn, def, expiration, spawnIndex, uuid = message.UUID](GameObject* model) {
    if (!self || !model || !spawn) return;
    GameObject* pickup = SharedUtils::Instance(model, spawn->position(), spawn->rotation());
    RoomItemSpawn* item = pickup ? pickup->GetComponent<RoomItemSpawn>() : nullptr;
    if (!item) return;
    // Any other pick-up is set up straight away. The flower goes through the camera effect first
    // and reaches the same set-up after the wait.
    if (def->defID != kBlossomingFlower) return self->SetupAndPlaceRoomItemPickup(item, spawnIndex, uuid, def, expiration);
    // Hidden before `Setup`, so its UUID is still empty and the disable step has no registry entry
    // to remove. Until the wait ends the flower is unregistered and a use reply would not find it.
    pickup->SetActive(false);
    PlayerCameraFX* fx = RoomItemCameraFX();
    if (!fx) return;
    fx->SetCameraFXWithBundleID(kFlowerCameraFX, true);
    const Ref<RoomItemSpawn> waiting(item);
    // Manager and flower can both disappear during the wait, for instance on a level change, so
    // each is tested before the set-up continues.
    OV::Waiters::WaitController::DoAfterWait(kFlowerWaitSeconds, [self, waiting, spawnIndex, uuid, def, expiration] {
      if (self && waiting) self->SetupAndPlaceRoomItemPickup(waiting.get(), spawnIndex, uuid, def, expiration);
    });
  });
}

void RoomItemSpawnManager::SetupAndPlaceRoomItemPickup(RoomItemSpawn* item, int spawnIndex, const std::string& uuid,
                                                       const std::shared_ptr<RoomObjectDef>& def,
                                                       std::optional<DateTime> expiration) {
  LevelEventManager* events = LevelEventManager::instance();
  // Parenting comes before `Setup` because a nocturnal animal's set-up looks for its spawn
  // location among its parents; done later, it would find none and log an error. The world
  // position is kept when the parent changes.
  if (isRoomObjectNocturnalAnimal(def->defID) && events) {
    int realIndex = -1;
    if (Transform* location = events->GetSpawnPoint(spawnIndex, def->defID, realIndex))
      item->transform()->SetParent(location, true);
  }
  // Shows a flower that was hidden for its effect; it comes before `Setup`, so the pop-in is
  // started on an active object.
  item->gameObject()->SetActive(true);
  item->Setup("", uuid, def, expiration, false, kGiftDelaySeconds);
  AddItem(uuid, item);
  if (events) events->PlaceRoomObject(item->gameObject(), def->defID, spawnIndex);
}

// --- "riu" ---

void RoomItemSpawnManager::RoomItemUsed(RoomItemUseMessage& message) {
  const auto it = _roomItems.find(message.ItemUUID);
  if (it == _roomItems.end()) return;
  RoomItemSpawn* item = it->second.get();
  // The entry outlived its object, so it is dropped and the reply has nothing left to act on.
  if (!item) {
    _roomItems.erase(it);
    return;
  }
  // Empty for an item without a definition, such as a room bomb, which then matches none of the
  // lists.
  const std::string defId = item->def() ? item->def()->defID : std::string();
  try {
    if (RoomItemListed(kChests, defId)) {
      // A chest's reply begins with a flag that tells whether it was granted; only after a true
      // value does gift data get read.
      if (!message.Data.ReadBool()) {
        Dbg::Log("#RoomItem# Chest " + message.ItemUUID + " refused");
        // This erases the entry `it` points at, so `it` must not be used from here on; the item
        // pointer was taken out beforehand and still serves the next call.
        RemoveItem(message.ItemUUID);
        // For an item tapped here this ends its wait for the reply; for one not yet shrinking it
        // starts the shrink.
        item->ShrinkAndDestroy(0);
        // The notice is held back for a moment. It is the item highlight if that definition
        // exists, else a plain popup text; the lambda captures nothing, so it does not depend on
        // the item or the manager.
        OV::Waiters::WaitController::DoAfterWait(kRefusedChestSeconds, [] {
          if (HighlightChartData::GetDefWithDefID(kRefusedChestHighlight, false))
            FeatureWindows::OpenItemHighlight(kRefusedChestHighlight);
          else
            KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString(kRefusedChestText));
        });
        return;
      }
      const auto me = UserInfo::Me::User();
      // For a non-member the reply stops here, with the gift unread and the item still registered.
      if (defId == kMemberChest && (!me || !me->isMember())) return;
      HandleGift(*item, message, true);
    } else if (RoomItemListed(kPickups, defId) || defId == kPotOfGold) {
      // A leading string is skipped. With `false` no gift is built from the rest, so a pick-up is
      // merely put away by this reply.
      message.Data.ReadString();
      HandleGift(*item, message, false);
    } else {
      HandleGift(*item, message, true);
    }
  } catch (const std::exception& e) {
    Dbg::LogError("#RoomItem# Bad \"riu\" of " + message.ItemUUID + ": " + e.what());
  }
}

// Reads the gift if asked to, then puts the item away whether or not a gift came out of the
// payload.
void RoomItemSpawnManager::HandleGift(RoomItemSpawn& item, RoomItemUseMessage& message, bool showGift) {
  const std::string uuid = message.ItemUUID;
  if (showGift) {
    const auto gift = GiftInfo::Create(message.Data);
    if (gift) {
      // Filed under its inventory id before the redeem request and the popup are started, so the
      // record is already there for them; a gift with the same id is replaced.
      UserInfo::Me::gifts[gift->invId] = gift;
      Xt::GiftHandler::Redeem(gift);
      FeatureWindows::EnqueueGift(gift, item.creatorName);
      GameUIManager::QueueWindow("UI_Popup_Gift");
      Dbg::Log("#RoomItem# " + uuid + " gives gift " + std::to_string(gift->invId));
    }
  }
  // Only an item without a clip is shrunk from here. If it was tapped, its shrink is already under
  // way and this call just marks it as answered.
  if (!item.clipToPlay) item.ShrinkAndDestroy(0);
  RemoveItem(uuid);
}

// --- "re" ---

void RoomItemSpawnManager::OnRoomEvent(RoomEventMessage& message) {
  const std::string& id = message.DefID;
  // A borrowed pointer that lasts as long as the message. The branches below copy the expiration
  // out of it before loading, because the model callback runs later. A payload of another type
  // makes the cast null and the event is skipped.
  IRoomEventData* data = message.EventData.get();
  auto room = [](const std::string& defId) { return RoomObjectChartData::GetDefWithDefID(defId, false); };
  if (id == "73426") {
    auto* shovel = dynamic_cast<RoomEventData_SpawnShovel*>(data);
    // The shovel's definition id comes with the event, whereas the pot and the binoculars use
    // fixed ids.
    const auto def = shovel ? room(shovel->shovelRoomObjectDefId) : nullptr;
    if (!def) return;
    const std::optional<DateTime> expiration = shovel->expiration;
    SpawnRoomObject(def, shovel->spawnIndex, [expiration](GameObject* o) { SetRoomObjectExpiration<RoomObject_Shovel>(o, expiration); }, false);
  } else if (id == "80044") {
    auto* pot = dynamic_cast<RoomEventData_SpawnPotOGold*>(data);
    const auto def = pot ? room(kPotOfGold) : nullptr;
    if (!def) return;
    const std::optional<DateTime> expiration = pot->expiration;
    SpawnRoomObject(def, pot->spawnIndex, [expiration](GameObject* o) { SetRoomObjectExpiration<RoomObject_PotsOGold>(o, expiration); }, false);
  } else if (id == "91819") {
    auto* binoculars = dynamic_cast<RoomEventData_SpawnBinoculars*>(data);
    const auto def = binoculars ? room(kBinoculars) : nullptr;
    if (!def) return;
    const std::optional<DateTime> expiration = binoculars->expiration;
    SpawnRoomObject(def, binoculars->spawnIndex,
                    [expiration](GameObject* o) { SetRoomObjectExpiration<RoomObject_ViewingBinoculars>(o, expiration); }, false);
  } else if (id == "94034") {
    if (auto* flowers = dynamic_cast<RoomEventData_SpawnBlossomingFlowers*>(data)) SpawnBlossomingFlowers(*flowers);
  } else if (id == "97712") {
    auto* microgame = dynamic_cast<RoomEventData_SpawnMicrogameObject*>(data);
    const auto def = microgame ? room(microgame->microgameObjectDefId) : nullptr;
    if (!def) return;
    const std::optional<DateTime> expiration = microgame->expiration;
    // `true` places the object under the common microgame id instead of its own definition id, so
    // different microgames share one set of places.
    SpawnRoomObject(def, microgame->spawnIndex,
                    [expiration](GameObject* o) { SetRoomObjectExpiration<RoomObject_Microgame>(o, expiration); }, true);
  } else if (id == "86569") {
    // One event can carry several positions, and each gets its own peel.
    if (auto* peels = dynamic_cast<RoomEventData_BananaPeel*>(data))
      for (const Engine::Vector3& position : peels->spawnPos) SpawnBananaPeel(position);
  } else if (id == "71200" || id == "71971" || id == "72489" || id == "73874") {
    SpawnPhantom(message);
  } else if (id == "73596") {
    // This key and the three fixed ones below have to equal the `DespawnKey` of their object class
    // letter for letter, or the object would stay.
    CoreMessageManager::SendMessage("OnShovelDespawn");
  } else if (id == "80045") {
    CoreMessageManager::SendMessage("potDespawn");
  } else if (id == "91820") {
    CoreMessageManager::SendMessage("BinocularsDespawn");
  } else if (id == "94035") {
    CoreMessageManager::SendMessage("BlossomingFlowersDespawn");
  } else if (id == "97713") {
    // The microgame's key is not fixed: it is read from the payload and has to equal the object's
    // `roomObjectDefid`. An empty payload is logged and no message is sent.
    if (!message.Data.HasNext()) return Dbg::LogError("#RoomItem# Bad \"re\" 97713: no event id");
    CoreMessageManager::SendMessage(message.Data.ReadString());
  }
}

// Shared path for objects placed by an event: load, instantiate at the level's spawn point, hand
// over for placement, then call `onSpawned`. The callback therefore sees an object that has been
// through placement, and it is not called if the model, the spawn point or the instance is
// missing. No `Ref` to the manager is needed, as nothing here uses its state.
void RoomItemSpawnManager::SpawnRoomObject(const std::shared_ptr<RoomObjectDef>& def, int spawnIndex,
                                           OnSpawned onSpawned, bool microgame) {
  const Ref<Transform> spawn = RoomItemSpawnPoint();
  LoadRoomItemModel(def->bundleID, [spawn, def, spawnIndex, onSpawned = std::move(onSpawned), microgame](GameObject* model) {
    if (!model || !spawn) return;
    GameObject* object = SharedUtils::Instance(model, spawn->position(), spawn->rotation());
    if (!object) return;
    if (LevelEventManager* events = LevelEventManager::instance())
      events->PlaceRoomObject(object, microgame ? kMicrogamePlacement : def->defID, spawnIndex);
    Dbg::Log("#RoomItem# Room object " + def->defID + " spawned");
    if (onSpawned) onSpawned(object);
  });
}

void RoomItemSpawnManager::SpawnPhantom(const RoomEventMessage& message) {
  auto* spawn = dynamic_cast<RoomEventData_SpawnPhantom*>(message.EventData.get());
  const std::string objectId = PhantomRoomEventToObjectDefID(message.DefID);
  // A payload of the wrong type leaves `def` null, so the one test below also guards the later
  // uses of `spawn`.
  const auto def = spawn ? RoomObjectChartData::GetDefWithDefID(objectId, false) : nullptr;
  if (!def) return;
  // The record is shared with the message: the spawn may come after the payload is gone.
  const std::shared_ptr<IRoomEventData> record = message.EventData;
  const std::string userName = message.Username;
  if (objectId == "72481") {
    auto* summon = dynamic_cast<RoomEventData_SpawnPhantomSummon*>(record.get());
    // The notice goes out before the model is loaded, and only for a spawn flagged as summoned. A
    // missing potion definition just leaves it without an image.
    if (summon && summon->summonedSpawn) {
      const auto potion = PotionChartData::GetDefWithDefID(kSummonPotion, false);
      UI_Window_Notification::OpenWindow(RoomItemNotificationText("72799", RoomItemDisplayName(userName, userName)),
                                         potion ? potion->imageChartRef : std::string(), kNotificationSeconds, "",
                                         nullptr);
    }
  }
  SpawnRoomObject(def, spawn->spawnIndex, [objectId, record, userName](GameObject* object) {
    if (objectId == "71123") {
      if (auto* hunt = object->GetComponent<HideoutPracticeZonePhantomHunt>()) {
        hunt->SetEnabled(true);
        // The unchecked cast holds because the same record already passed the `dynamic_cast` to
        // this type at the top of the function.
        hunt->SetHitCount(static_cast<RoomEventData_SpawnPhantom&>(*record).hitCount);
      }
    } else if (objectId == "71969") {
      auto* grinch = object->GetComponent<HideoutPracticeZonePhantomGrinch>();
      auto* data = dynamic_cast<RoomEventData_SpawnPhantomSnorvel*>(record.get());
      if (grinch && data) {
        // Enabled before `SpawnIn`, the same order as in the other phantoms that have such a call.
        grinch->SetEnabled(true);
        grinch->SpawnIn(*data);
      }
    } else if (objectId == "72481") {
      auto* summon = object->GetComponent<HideoutPracticeZonePhantomSummon>();
      auto* data = dynamic_cast<RoomEventData_SpawnPhantomSummon*>(record.get());
      if (!summon || !data) return;
      // Kept switched off for one second after placement, then enabled and started. The lambda
      // holds the record as well, so the data survives the wait, and the `Ref` covers a phantom
      // removed meanwhile.
      summon->SetEnabled(false);
      const Ref<HideoutPracticeZonePhantomSummon> later(summon);
      OV::Waiters::WaitController::DoAfterWait(1.0f, [later, record, userName] {
        if (!later) return;
        later->SetEnabled(true);
        later->SpawnIn(static_cast<RoomEventData_SpawnPhantomSummon&>(*record), userName);
      });
    } else if (objectId == "73872") {
      auto* selcha = object->GetComponent<HideoutPracticeZonePhantomSelcha>();
      auto* data = dynamic_cast<RoomEventData_SpawnPhantomSelcha*>(record.get());
      if (selcha && data) {
        selcha->SetEnabled(true);
        selcha->SpawnIn(*data);
      }
    }
  }, false);
}

void RoomItemSpawnManager::SpawnBananaPeel(const Engine::Vector3& position) {
  GameObject* parent = GameObject::Create("BananaParent");
  // Placed at once too: the model's trigger must not wait at the origin while its bundle loads.
  parent->transform()->SetPosition(position);
  const Ref<GameObject> holder(parent);
  // The model is loaded as a child of the holder, so the position, the lifetime and the clean-up
  // all belong to the holder.
  SharedUtils::DownloadBundle(kBananaModel, parent->transform(), [holder, position](GameObject*) {
    if (!holder) return;
    // The lifetime starts counting when this callback runs, not when the event arrived, so a slow
    // load does not shorten it.
    holder->AddComponent<DestroyOverTime>()->lifetime = kBananaLifetimeSeconds;
    holder->transform()->SetPosition(position);
    // Inactive children are searched too, so a trigger that starts switched off is found.
    if (auto* slip = holder->GetComponentInChildren<TriggerEnterSlip>(true)) slip->FixLayer();
    Dbg::Log("#RoomItem# Banana peel at " + Invariant::ToString(position.x, "F1") + " " + Invariant::ToString(position.y, "F1") +
             " " + Invariant::ToString(position.z, "F1"));
  });
}

// Handles the event's flowers, which share a definition with the flower pick-up but get their
// expiry through `RoomObject_BlossomingFlower` and are not registered. Depending on how long ago
// the event began, they appear at once or after the camera effect.
void RoomItemSpawnManager::SpawnBlossomingFlowers(const RoomEventData_SpawnBlossomingFlowers& data) {
  const auto def = RoomObjectChartData::GetDefWithDefID(kBlossomingFlower, false);
  if (!def) return;
  const NetworkManager* network = NetworkManager::instance();
  // Measured on the server's clock from the event's start. Without a network manager it counts as
  // 0, which leads to the full effect.
  const double elapsed = network ? (network->GetCurrentVelmoraTime() - data.startTs).TotalSeconds() : 0;
  const std::optional<DateTime> expiration = data.expiration;
  const int spawnIndex = data.spawnIndex;
  // The effect's time is already over, as for a player who enters late, so the flowers are spawned
  // directly.
  if (elapsed >= kFlowerWaitSeconds) {
    SpawnRoomObject(def, spawnIndex,
                    [expiration](GameObject* o) { SetRoomObjectExpiration<RoomObject_BlossomingFlower>(o, expiration); }, false);
    return;
  }
  if (!PlayerCamera::instance()) {
    const Ref<RoomItemSpawnManager> self(this);
    // The effect sits on the player camera, so this waits until there is one and then half a
    // second more. The manager is tested only at the end, when it is needed.
    OV::Waiters::WaitController::DoAfter([] { return PlayerCamera::instance() != nullptr; },
                                         [self, def, spawnIndex, expiration] {
                                           OV::Waiters::WaitController::DoAfterWait(0.5f, [self, def, spawnIndex, expiration] {
                                             if (self) self->DoFlowerSpawnFx(def, spawnIndex, expiration);
                                           });
                                         });
    return;
  }
  DoFlowerSpawnFx(def, spawnIndex, expiration);
}

void RoomItemSpawnManager::DoFlowerSpawnFx(std::shared_ptr<RoomObjectDef> def, int spawnIndex,
                                           std::optional<DateTime> expiration) {
  // At most one flower spawn is pending: a newer event cancels the older wait, which would
  // otherwise add a second set of flowers.
  if (flowerSpawnWaiter && flowerSpawnWaiter->IsRunning()) flowerSpawnWaiter->Cancel();
  // The level is remembered now and compared after the wait, so that flowers meant for a level the
  // player has since left do not appear in the next one.
  const std::optional<std::string> level = RoomManager::currentLevelID;
  PlayerCameraFX* fx = RoomItemCameraFX();
  if (!fx) return;
  fx->SetCameraFXWithBundleID(kFlowerCameraFX, true);
  const Ref<RoomItemSpawnManager> self(this);
  // The waiter is stored so that the next call can cancel it. The wait is the full
  // `kFlowerWaitSeconds` from here, even if part of that time had passed since the event's start.
  flowerSpawnWaiter = OV::Waiters::WaitController::DoAfterWait(kFlowerWaitSeconds, [self, def, spawnIndex, expiration, level] {
    if (!self || RoomManager::currentLevelID != level) return;
    self->SpawnRoomObject(def, spawnIndex,
                          [expiration](GameObject* o) { SetRoomObjectExpiration<RoomObject_BlossomingFlower>(o, expiration); }, false);
  });
}
