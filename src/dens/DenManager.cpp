/*
 * Keeps the state of the den the player is in: whose it is, which definition it has, whether it is
 * being decorated, and a timed portal attack. MStart connects the listeners and creates the den's
 * extras, MUpdate polls the attack's start time and the hot-spot state, and Deinit and MOnDestroy
 * disconnect again. Questions about the den are answered from shown_ when it is set and otherwise
 * from RoomManager. Placed items belong to DenItemManager, which this code asks for the eco
 * figures and tells to send the den's state when decorating ends.
 */
#include "dens/DenManager.h"

#include <algorithm>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LevelDef.h"
#include "dens/DenItemManager.h"
#include "dens/HotSpotLocation.h"
#include "dens/HotSpotManager.h"
#include "dens/MasterpieceCreatorManager.h"
#include "dens/UI_PhD_Portal.h"
#include "engine/BundleTypes.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/requests/MyShopExplorerXtHandler.h"
#include "util/DateTime.h"
#include "util/SharedUtils.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/IHud.h"
// Decorating mode switches the touch mode of the input layer above.
#include "world/ITouchManager.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"
#include "world/hideout/HideoutItem.h"

Engine::MemberTable DenManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenManager>("DenManager")
      .Field("isUpgradeable", &DenManager::isUpgradeable)
      .Field("DenWalls", &DenManager::DenWalls)
      .Field("DenFloors", &DenManager::DenFloors)
      .Field("unmoderatedTexture", &DenManager::unmoderatedTexture)
      .Field("UnmoderatedMPRenderObjectTemplate", &DenManager::UnmoderatedMPRenderObjectTemplate)
      .Field("hideoutInfo", &DenManager::hideoutInfo)
      .Build();
}

Engine::MemberTable DenManager::HideoutInfo::MakeMemberTable() {
  using Info = DenManager::HideoutInfo;
  return Engine::MemberTableBuilder<Info>("HideoutInfo")
      .Field("chestDefID", &Info::chestDefID)
      .Field("gemTreeDefID", &Info::gemTreeDefID)
      .Field("gemTreeSpawnPoint", &Info::gemTreeSpawnPoint)
      .Field("chestSpawnPoint", &Info::chestSpawnPoint)
      .Field("sfxGemTreeAlreadyRedeemed", &Info::sfxGemTreeAlreadyRedeemed)
      .Field("sfxGemTreeNotRedeemed", &Info::sfxGemTreeNotRedeemed)
      .Field("sfxChestAlreadyRedeemed", &Info::sfxChestAlreadyRedeemed)
      .Field("sfxChestNotRedeemed", &Info::sfxChestNotRedeemed)
      .Field("sfxChestHop", &Info::sfxChestHop)
      .Field("sfxGemCollected", &Info::sfxGemCollected)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DenManager);

// A set shown_ decides alone. Without it the room must be a den, and then either fake server mode
// is on or the den's user name equals the player's own.
bool DenManager::MyDen() {
  if (shown_) return shown_->myDen;
  const RoomManager* rooms = RoomManager::instance();
  if (!rooms || !rooms->IsDen()) return false;
  return NetworkManager::IsFakeServerMode() || RoomManager::CurrentDenUserName == UserInfo::Me::UserName();
}

bool DenManager::PackHideout() {
  const RoomManager* rooms = RoomManager::instance();
  return rooms && rooms->IsPackHideout;
}

bool DenManager::AlphaHideout() {
  const RoomManager* rooms = RoomManager::instance();
  return rooms && rooms->IsAlphaHideout();
}

bool DenManager::VUZEEpicDen() {
  const RoomManager* rooms = RoomManager::instance();
  return rooms && rooms->IsVUZEEpicDen;
}

std::shared_ptr<UserInfo> DenManager::Owner() {
  if (shown_) return shown_->owner;
  const std::string& name = RoomManager::CurrentDenUserName;
  if (auto known = UserInfo::GetByUserName(name)) return known;
  // For a user not known yet a record is made from the name alone, with its name status unknown,
  // so callers still get an owner to show.
  return UserInfo::Create(name, UserNameStatus::Unknown, -1);
}

// Finds the definition whose levelRef is the current level's id and caches it. A miss is not
// cached, so a call made before the level or chart is available can succeed later; OnLevelLoaded
// drops the cache.
std::shared_ptr<DenDef> DenManager::denDef() {
  if (denDef_) return denDef_;
  const RoomManager* rooms = RoomManager::instance();
  const LevelDef* level = rooms ? rooms->CurrentLevelDef() : nullptr;
  if (!level || (level->levelType != ELevelType::DEN && level->levelType != ELevelType::HIDEOUT)) return nullptr;
  if (DenChartData* chart = DenChartData::instance())
    for (const auto& def : chart->defList())
      if (def && def->levelRef == level->defID) return denDef_ = def;
  return nullptr;
}

namespace {

// A hot-spot manager of a den decorated through hot spots.
HotSpotManager* HotSpotDecorating() {
  // Returns null for a den without hot-spot customization even when a manager exists, so callers
  // need just one test.
  HotSpotManager* hotSpots = HotSpotManager::instance();
  return hotSpots && hotSpots->isHotSpotCustomizationDen ? hotSpots : nullptr;
}

void ShowDenInfoButton(bool on) {
  if (IHud* hud = IHud::instance()) hud->ToggleDenInfoButton(on);
}

constexpr const char* kHuntCalendar = "26359";
constexpr const char* kHuntTime = "71130";
constexpr size_t kAttackingPortals = 5;
constexpr float kJournalAfterAttack = 30.0f;

// Time left until the specific day and time of the calendar (zero without one).
int64_t TicksUntil(const CalendarDef* calendar) {
  return calendar ? calendar->SpanUntilSpecificDayTime().Ticks() : 0;
}

}  // namespace

void DenManager::MStart() {
  SingletonManagerBase::MStart();
  ListenForLevels(true);
  mpManager = std::make_shared<MasterpieceCreatorManager>();
  const auto available = CalendarChartData::GetDefWithDefID(kHuntCalendar, false);
  huntEventStart_ = CalendarChartData::GetDefWithDefID(kHuntTime, false);
  // Armed only if the start still lies ahead, so entering a den after that moment does not set off
  // the attack. This also rules out a missing start entry, whose zero ticks MUpdate would
  // otherwise take for a start that has come.
  checkForHunt_ = available && available->IsAvailable() && TicksUntil(huntEventStart_.get()) > 0;
  SpawnHideoutItems();
  MakeUnmoderatedTexture();
  // The button is for visitors to ordinary dens: it stays hidden in the player's own den and in
  // the hideouts and the epic den.
  ShowDenInfoButton(!MyDen() && !AlphaHideout() && !PackHideout() && !VUZEEpicDen());
  HookHotSpotTextures(true);
}

void DenManager::SpawnHideoutItems() {
  const HideoutInfo& info = hideoutInfo;
  HideoutItem::Spawn<HideoutChest>(info.chestDefID, info.chestSpawnPoint.get(), info.sfxChestAlreadyRedeemed,
                                   info.sfxChestNotRedeemed);
  HideoutItem::Spawn<HideoutGemTree>(info.gemTreeDefID, info.gemTreeSpawnPoint.get(), info.sfxGemTreeAlreadyRedeemed,
                                     info.sfxGemTreeNotRedeemed);
}

void DenManager::SetMasterpieceCount(int32_t count) {
  // The manager is created in MStart; a count that arrives before then is dropped.
  if (mpManager) mpManager->MasterpieceCount = count;
}

void DenManager::HookHotSpotTextures(bool on) {
  // The flag keeps Add and Remove paired, since both Deinit and MOnDestroy ask for removal.
  if (on == hookedHotSpotTextures_) return;
  hookedHotSpotTextures_ = on;
  if (on) DenItemManager::UpdateHotSpotTextures.Add(this, &DenManager::RefreshHotspotWallpaperAndFlooring);
  else DenItemManager::UpdateHotSpotTextures.Remove(this, &DenManager::RefreshHotspotWallpaperAndFlooring);
}

void DenManager::RefreshHotspotWallpaperAndFlooring(ItemMetaDataValueMessage* /*message*/) { ++hotSpotRefreshes; }

void DenManager::OnDenItemsRecycled(const std::vector<int32_t>& invIds) {
  if (!HotSpotManager::instance()) return;
  // The ids are captured by value because the test runs some frames later, when the caller's list
  // may be gone.
  RevertSurfacesStoring([invIds](int32_t id) { return std::find(invIds.begin(), invIds.end(), id) != invIds.end(); });
}

void DenManager::OnDenItemSold(const DenStoreItemEntry& entry) {
  // A sale matters here only if the entry is a den accessory, as the surfaces store accessory ids.
  if (!HotSpotManager::instance() || !std::dynamic_pointer_cast<DenAccessoryDef>(entry.sharedPurchasableDef())) return;
  const int32_t sold = entry.InvId();
  RevertSurfacesStoring([sold](int32_t id) { return id == sold; });
}

// Puts the default wallpaper or flooring back on each location whose stored inventory id passes
// the test. The work waits three frames and captures the test but not this manager, so it does not
// depend on the manager still existing; the hot-spot manager is looked up again for the same
// reason.
void DenManager::RevertSurfacesStoring(std::function<bool(int32_t)> stored) {
  OV::Waiters::WaitController::DoAfterFrames(3, [stored = std::move(stored)] {
    const HotSpotManager* hotSpots = HotSpotManager::instance();
    if (!hotSpots) return;
    using Location = HotSpotLocationWallpaperFlooring;
    for (Location* location : Engine::FindObjectsOfType<Location>(false)) {
      if (!location || !stored(GetWallpaperOrFlooringMetaData(*location).id)) continue;
      const std::string& defId = location->type == Location::Type::Wallpaper ? hotSpots->defaultWallpaperDefID
                                                                               : hotSpots->defaultFlooringDefID;
      const auto def = DenAccessoryChartData::GetDefWithDefID(defId, false);
      // Cleared before the default is checked, so the location forgets the item that is gone even
      // when no default definition is found.
      SetWallpaperOrFlooringMetaData(*location, nullptr, false);
      if (!def) {
        Dbg::LogError("No default den item def " + defId + " for " + GetKey(*location));
        continue;
      }
      auto record = DenAccessoryInfo::Create(def);
      if (!record) continue;
      // Replaces just the first colour with the definition's first choice and passes the record's
      // other three back unchanged. Both list levels are tested because either may be empty.
      if (!def->colorDefIDs.empty() && !def->colorDefIDs.front().empty())
        record->SetColors(def->colorDefIDs.front().front(), record->color2DefID(), record->color3DefID(),
                          record->color4DefID());
      location->Set(record);
    }
  });
}

// Obtains the texture by instantiating the template under this object, far outside the den, and
// reading the main texture of its mesh renderer's material. The result is null if the renderer or
// material is missing or the texture is not a Texture2D.
void DenManager::MakeUnmoderatedTexture() {
  if (!UnmoderatedMPRenderObjectTemplate) return;
  unmoderatedTexture = nullptr;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*UnmoderatedMPRenderObjectTemplate, transform());
  copy->transform()->SetPositionAndRotation({-100000, -100000, -100000}, Engine::Quaternion::identity());
  const auto* renderer = copy->GetComponentInChildren<Engine::MeshRenderer>(true);
  const Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
  unmoderatedTexture = material ? dynamic_cast<Engine::Texture2D*>(material->mainTexture()) : nullptr;
}

// Runs once per manager. Up to five portals attack, nearest to the player first, and just the
// nearest one spawns phantoms to fight: with seven portals, two stay idle.
void DenManager::StartAttack() {
  if (attackStarted_) return;
  checkForHunt_ = false;
  std::vector<UI_PhD_Portal*> portals = Engine::FindObjectsOfType<UI_PhD_Portal>(false);
  std::stable_sort(portals.begin(), portals.end(), [](const UI_PhD_Portal* a, const UI_PhD_Portal* b) {
    // The helper returns a three-way result, while the sort needs a strict less-than; testing for
    // below zero keeps equal distances equal.
    return SharedUtils::SortByDistanceToPlayer(a->transform(), b->transform()) < 0;
  });
  for (size_t i = 0; i < portals.size() && i < kAttackingPortals; ++i) {
    portals[i]->spawnPhantomsToFight = i == 0;
    portals[i]->PhantomAttack();
  }
  // Set even when no portal was found, so MUpdate does not try again.
  attackStarted_ = true;
  OV::Waiters::WaitController::DoAfterWait(kJournalAfterAttack, [] { FeatureWindows::OpenJournal("", false); });
}

void DenManager::MUpdate() {
  SingletonManagerBase::MUpdate();
  // The remaining time is polled, so the attack starts in the first update at or after the start
  // time. StartAttack clears checkForHunt_, which ends the polling.
  if (checkForHunt_ && !attackStarted_ && TicksUntil(huntEventStart_.get()) < 1) StartAttack();
  if (const HotSpotManager* hotSpots = HotSpotDecorating()) {
    using State = HotSpotManager::EHotSpotState;
    // In a hot-spot den the flag follows the hot-spot state on each update, so a value set by
    // CustomizeDen lasts there only until the next one.
    isCustomizing = hotSpots->hotSpotState == State::HOTSPOT_ZONE || hotSpots->hotSpotState == State::HOTSPOT_LOCATION;
  }
}

void DenManager::Deinit() {
  SingletonManagerBase::Deinit();
  ListenForLevels(false);
  HookHotSpotTextures(false);
  ShowDenInfoButton(false);
}

void DenManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  ListenForLevels(false);
  HookHotSpotTextures(false);
}

void DenManager::ListenForLevels(bool on) {
  // Makes repeated calls harmless: Deinit and MOnDestroy both switch the listener off.
  if (on == listening_) return;
  listening_ = on;
  CoreMessageManager::SetListener(on, CoreEventID::LevelLoaded, this, &DenManager::OnLevelLoaded);
}

void DenManager::OnLevelLoaded(IMessage& /*message*/) {
  if (MyDen()) {
    IHud::ClearDenVisitors();
    CoreMessageManager::SendMessageOld(EventID::OnInventoryMenuOpened, {{"message", std::string("visitor")}});
    MyShopExplorerXtHandler::GetItemStatus();
  }
  // The cached definition belongs to the previous level; the next denDef() call looks up the new
  // one.
  denDef_ = nullptr;
  IsChangingDen = false;
}

// Generators add their power, and consumers subtract theirs only while switched on. Generators of
// 5 and 4 with a running consumer of 3 leave 6; nothing stops the result from going below zero.
int32_t DenManager::GetEcoPowerRemaining() {
  int32_t power = 0;
  for (const auto& item : DenItemManager::denItems()) {
    const auto* def = item ? dynamic_cast<const DenAccessoryDef*>(item->denAccDef.get()) : nullptr;
    if (!def) continue;
    if (def->behaviorType == DenAccessoryDef::BehaviorType::Eco_Generator) power += def->EcoPower();
    const auto* consumer = dynamic_cast<const EcoConsumerItemInfo*>(item->denAccessoryInfo.get());
    if (def->behaviorType == DenAccessoryDef::BehaviorType::Eco_Consumer && consumer && consumer->IsOn)
      power -= def->EcoPower();
  }
  return power;
}

namespace {

// Count (false) or power (true) of the placed generators of a def, with the "62772" items counted
// under "62237".
int32_t EcoGeneratorFigure(const std::string& defId, bool power) {
  // -1 means the figure is not available in another player's den, as opposed to 0 for no such
  // generator placed.
  if (!DenManager::MyDen()) return -1;
  int32_t total = 0;
  for (const auto& item : DenItemManager::denItems()) {
    const auto* def = item ? dynamic_cast<const DenAccessoryDef*>(item->denAccDef.get()) : nullptr;
    if (!def) continue;
    if (def->behaviorType == DenAccessoryDef::BehaviorType::Eco_Generator && def->defID == defId)
      total += power ? def->EcoPower() : 1;
    // Asked for "62237", one item of that def and two of "62772" count as 3. No item is counted
    // twice, because the test above needs the item's own id to equal the requested one. The power
    // of a "62772" item is taken from the chart, or 0 if it is not listed.
    if (defId == "62237" && def->defID == "62772") {
      const auto listed = DenAccessoryChartData::GetDefWithDefID("62772", false);
      total += power ? (listed ? listed->EcoPower() : 0) : 1;
    }
  }
  return total;
}

}  // namespace

int32_t DenManager::GetEcoGeneratorCount(const std::string& denAccessoryDefID) {
  return EcoGeneratorFigure(denAccessoryDefID, false);
}

int32_t DenManager::GetEcoGeneratorOutput(const std::string& denAccessoryDefID) {
  return EcoGeneratorFigure(denAccessoryDefID, true);
}

void DenManager::OnDenStatusEffect(DenStatusEffectMessage& message) {
  // Stored before the message goes out, so listeners that read the manager's field see the new
  // effect.
  currentStatusEffectDef = message.StatusEffectDef;
  CoreMessageManager::SendMessage(EventID::OnDenStatusEffectProcessed, message);
}

// Switches decorating on or off: the flag is set before the event is sent, so listeners already
// see the new mode. Then the touch selection is cleared, and touch mode and camera follow. Leaving
// also resets the current item and sends the den state.
void DenManager::CustomizeDen(bool on) {
  isCustomizing = on;
  CoreMessageManager::SendMessageOld(EventID::OnDenCustomize, {{"isOn", on}});
  ITouchManager* touch = ITouchManager::instance();
  if (!touch) {
    Dbg::LogError("TouchManager.instance");
    return;
  }
  touch->SelectTouchable(nullptr);
  touch->SetCurrentTouchableMode(on ? "34321" : "34322");
  PlayerCameraMode mode = PlayerCameraMode::TargetLocalPlayer;
  // Hot-spot dens have their own decorating camera; leaving goes back to following the player in
  // either kind of den.
  if (on) mode = HotSpotDecorating() ? PlayerCameraMode::HotSpot : PlayerCameraMode::DenCustomize;
  SetCameraMode(mode);
  if (on) return;
  if (!DenItemManager::instance()) {
    Dbg::LogError("DenItemManager.instance");
    return;
  }
  DenItemManager::ResetDenItem();
  DenItemManager::SendDenState();
}

void DenManager::SetCameraMode(PlayerCameraMode mode) {
  if (PlayerCamera* camera = PlayerCamera::instance()) camera->SetMode(mode);
  else Dbg::LogError("SetCameraMode");
}

void DenManager::ResetDenChanges() { DenItemManager::ResetDenChanges(); }

// Travels to the den a portal item points at; a user id of 0 means that no target was set.
void DenManager::UsePortal(const DenAccessoryInfo* record) {
  if (!record || record->portalDbUserId == 0 || !RoomManager::instance()) return;
  if (Avatar_Local* local = Avatar_Local::instance())
    if (Actor_Mover_World* mover = local->Mover()) {
      // The avatar is put into its exit state and stopped before the level load begins. Without a
      // local avatar or mover the load still goes ahead.
      mover->SetState(ActorMoverState::WorldExitTransitionNoSync);
      mover->NavigateStop();
    }
  RoomManager::LoadDenLevelViaPortal(record->portalUsername, false);
}
