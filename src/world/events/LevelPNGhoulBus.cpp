/*
 * Runs the opening of a scare package, from the tap on the bus to the gift popup.
 * OnScarePackageButton leads to the item chooser; the chosen package is sent for redemption and
 * waitingOnResponse_ is set. The answer in OnItemInfo fills myPackageData_ and starts LoadModel,
 * OnModelReady prepares the loaded model, and Display shows it before HandOver opens the popup.
 * waitingOnResponse_ and openRoutine_ block a second opening, while a running displayRoutine_ is
 * cut short by one. The routines hold the bus by reference and test it again after waits, as it
 * may be destroyed meanwhile.
 */
#include "world/events/LevelPNGhoulBus.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "engine/Animation.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/VirtualCamera.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/SystemMessages.h"
#include "net/replies/room/GenericItemInfoMessage.h"
#include "net/requests/TradeXtHandler.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"
#include "world/level/LevelTweens.h"
#include "world/events/BounceAndSpin.h"
// The redemption ledger is a store service above the world.
#include "economy/RedemptionLedgerManager.h"
// The bus opens its stage window, the item chooser and the gift popup of the windows above.
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/inventory/UI_Window_ChooseItem.h"
#include "ui/microgames/UI_Window_ScarePackageStage.h"

namespace {

// Seconds, used by Display. The item's 0.3 s growth runs inside the first 0.5 s wait, so it is
// full size before the package starts to shrink. From the start of the smoke, the steps add up to
// 0.02 + 0.5 + 0.5 + 0.5 + 2.3 + 0.5 = 4.32 s until the item is handed over.
constexpr float kSmokeWait = 0.02f;
constexpr float kItemGrowSeconds = 0.3f;
constexpr float kPackageShrinkWait = 0.5f;
constexpr float kPackageShrinkSeconds = 0.5f;
constexpr float kItemShownSeconds = 2.3f;
constexpr float kItemShrinkSeconds = 0.5f;
constexpr float kDestroyWait = 0.5f;
// The errors that end an opening; another id leaves the wait for the answer standing.
constexpr std::array<const char*, 5> kFatalErrors = {"93091", "97982", "97981", "97980", "97979"};

void SetActive(Engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// Waits for a tween run on a transform, as a routine step.
Engine::Routine Scale(Engine::Ref<Engine::Transform> target, Engine::Vector3 to, float seconds) {
  // The target is held by a reference taken by value, since it must last across the wait. If it is
  // gone the wait still takes its full time, which keeps the later steps on schedule.
  if (Engine::Transform* t = target.get()) LevelTweens::LocalScale(t, to, seconds);
  co_yield Engine::WaitForSeconds{seconds};
}

}  // namespace

Engine::MemberTable LevelPNGhoulBus::MakeMemberTable() {
  using T = LevelPNGhoulBus;
  return Engine::MemberTableBuilder<T>("LevelPNGhoulBus")
      .Field("ItemSpawnLocation", &T::ItemSpawnLocation)
      .Field("ScarePackageObj", &T::ScarePackageObj)
      .Field("ScarePackageOpenObj", &T::ScarePackageOpenObj)
      .Field("OpenSmoke", &T::OpenSmoke)
      .Field("PackageOpenAnim", &T::PackageOpenAnim)
      .Field("cameraViewStation", &T::cameraViewStation)
      .Field("cameraViewStage", &T::cameraViewStage)
      .Field("groupButton", &T::groupButton)
      .Field("groupButtonSeason1", &T::groupButtonSeason1)
      .Field("OpenSound", &T::OpenSound)
      .Field("OpeningStinger", &T::OpeningStinger)
      .Field("packageClosedRenderer", &T::packageClosedRenderer)
      .Field("packageOpenRenderer", &T::packageOpenRenderer)
      .Field("season1Material", &T::season1Material)
      .Field("season2Material", &T::season2Material)
      .Field("season3Material", &T::season3Material)
      .Field("season1Mesh", &T::season1Mesh)
      .Field("season2Mesh", &T::season2Mesh)
      .Field("season3Mesh", &T::season3Mesh)
      .Method("TouchTap", &T::TouchTap)
      .Method("OnTapped", &T::OnTapped)
      .Method("SetCameraStage", &T::SetCameraStage)
      .Method("SetCameraStation", &T::SetCameraStation)
      .Method("ReturnOriginalCamera", &T::ReturnOriginalCamera)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelPNGhoulBus);
KVRT_REGISTER_TYPE(LevelPNGhoulBus);

// Takes over the fields of the member table, not the running state: routines, the pending request,
// the spawned item and the listener flag are not copied from the source.
LevelPNGhoulBus::LevelPNGhoulBus(const LevelPNGhoulBus& other)
    : ManagedBehaviour(other),
      ItemSpawnLocation(other.ItemSpawnLocation),
      ScarePackageObj(other.ScarePackageObj),
      ScarePackageOpenObj(other.ScarePackageOpenObj),
      OpenSmoke(other.OpenSmoke),
      PackageOpenAnim(other.PackageOpenAnim),
      cameraViewStation(other.cameraViewStation),
      cameraViewStage(other.cameraViewStage),
      groupButton(other.groupButton),
      groupButtonSeason1(other.groupButtonSeason1),
      OpenSound(other.OpenSound),
      OpeningStinger(other.OpeningStinger),
      packageClosedRenderer(other.packageClosedRenderer),
      packageOpenRenderer(other.packageOpenRenderer),
      season1Material(other.season1Material),
      season2Material(other.season2Material),
      season3Material(other.season3Material),
      season1Mesh(other.season1Mesh),
      season2Mesh(other.season2Mesh),
      season3Mesh(other.season3Mesh) {}

LevelPNGhoulBus::~LevelPNGhoulBus() {
  // Covers a bus destroyed without MOnDestroy; that method clears the flag, so the listeners are
  // not removed twice.
  if (listening_) {
    CoreMessageManager::RemoveListener(this, &LevelPNGhoulBus::OnItemInfo);
    CoreMessageManager::RemoveListener(this, &LevelPNGhoulBus::OnError);
  }
}

bool LevelPNGhoulBus::IsFatalError(const std::string& errorDefId) {
  return std::find(kFatalErrors.begin(), kFatalErrors.end(), errorDefId) != kFatalErrors.end();
}

int32_t LevelPNGhoulBus::SeasonOf(const std::string& packageDefId) {
  if (packageDefId == kSeason2Package) return 2;
  if (packageDefId == kSeason3Package) return 3;
  // The first season's id and unknown ids both give 1.
  return 1;
}

void LevelPNGhoulBus::MStart() {
  ManagedBehaviour::MStart();
  if (!listening_) {
    CoreMessageManager::AddListener(this, &LevelPNGhoulBus::OnItemInfo);
    CoreMessageManager::AddListener(this, &LevelPNGhoulBus::OnError);
    listening_ = true;
  }
  // Both packages stay hidden until an opening: BeginOpening shows the closed one and Display
  // swaps it for the open one.
  SetActive(ScarePackageObj.get(), false);
  SetActive(ScarePackageOpenObj.get(), false);
  SetTouchableVisible(true);
}

void LevelPNGhoulBus::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // Leaving the level with the stage open closes it, so the other avatars come back.
  if (UI_Window_ScarePackageStage* window = UI_Window_ScarePackageStage::instance(); window && window->bus() == this)
    window->Close();
  if (listening_) {
    CoreMessageManager::RemoveListener(this, &LevelPNGhoulBus::OnItemInfo);
    CoreMessageManager::RemoveListener(this, &LevelPNGhoulBus::OnError);
  }
  listening_ = false;
}

void LevelPNGhoulBus::OnTapped() {
  Dbg::Log("#ScareBus# The bus's stage opens");
  UI_Window_ScarePackageStage::OpenWindow(this);
}

void LevelPNGhoulBus::TouchTap(Touchable*) {
  Engine::GameObject* group =
      SharedUtils::CalendarDateIsAvailable(kSeasonCalendar) ? groupButton.get() : groupButtonSeason1.get();
  // SetTouchableVisible hides this group while the stage is open, so taps are ignored then.
  if (group && group->activeInHierarchy()) OnTapped();
}

void LevelPNGhoulBus::OnStageUIOpen(UI_Window_ScarePackageStage* window) {
  stageWindow_ = window;
  SetTouchableVisible(false);
  SetActive(ActorsRoot(), false);
  SetCameraStage();
}

void LevelPNGhoulBus::OnStageUIClose() {
  stageWindow_ = nullptr;
  SetTouchableVisible(true);
  SetActive(ActorsRoot(), true);
  SetCameraStates(false, false);
}

void LevelPNGhoulBus::SetCameraStates(bool stage, bool station) {
  for (auto [camera, on] : {std::pair{cameraViewStage.get(), stage}, std::pair{cameraViewStation.get(), station}}) {
    if (!camera) continue;
    camera->SetEnabled(on);
    camera->gameObject()->SetActive(on);
  }
}

void LevelPNGhoulBus::SetTouchableVisible(bool visible) {
  // The choice of group must match the one in TouchTap, which reads the active state set here.
  Engine::GameObject* group =
      SharedUtils::CalendarDateIsAvailable(kSeasonCalendar) ? groupButton.get() : groupButtonSeason1.get();
  SetActive(group, visible);
}

Engine::GameObject* LevelPNGhoulBus::ActorsRoot() {
  // The found root is kept, so closing the stage switches on the object that opening it hid,
  // without a search by name for an inactive object.
  if (!actorsRoot_) actorsRoot_ = Engine::GameObject::Find("Actors");
  return actorsRoot_.get();
}

void LevelPNGhoulBus::OnScarePackageButton(std::function<void()> onComplete) {
  // A press is ignored while the server's answer is awaited or the model loads; its callback is
  // dropped with it.
  if (waitingOnResponse_ || openRoutine_.IsRunning()) return;
  // A display still running is finished at once; one that already ended has handed its item
  // over and is only forgotten.
  if (displayRoutine_) {
    // Read before the stop, because stopping the routine would change the answer.
    const bool running = displayRoutine_.IsRunning();
    if (running)
      if (GCR* runner = GCR::InstanceIfExists()) runner->StopCoroutine(displayRoutine_);
    displayRoutine_ = {};
    if (running) FinishEarly();
  }
  onComplete_ = std::move(onComplete);
  ChoosePackage();
}

// Does at once what the rest of Display would do: open package hidden, item destroyed, stage
// camera back, item handed over. The callback of the interrupted opening is not called;
// OnScarePackageButton then replaces it.
void LevelPNGhoulBus::FinishEarly() {
  SetActive(ScarePackageOpenObj.get(), false);
  if (Engine::GameObject* item = spawnedItem_.get()) Engine::Object::Destroy(item);
  spawnedItem_ = nullptr;
  SetCameraStage();
  HandOver();
}

void LevelPNGhoulBus::ChoosePackage() {
  // Reset for each chooser: its last callback brings the open button back only while this is
  // false, so a cancelled choice leaves the stage usable.
  packageChosen_ = false;
  std::vector<std::shared_ptr<InventoryItemInfo>> packages;
  // Without a user the chooser still opens, with an empty list.
  if (const auto me = UserInfo::Me::User()) {
    for (const auto& item : me->denAccessories()) {
      const std::string defId = item && item->def ? item->def->defID : std::string();
      if (defId == kSeason1Package || defId == kSeason2Package || defId == kSeason3Package) packages.push_back(item);
    }
  }
  const auto packageDef = DenAccessoryChartData::GetDefWithDefID(kSeason1Package, false);
  const std::string title =
      LocalizationChartData::Format(kChooserTitle, {packageDef ? packageDef->GetLocalizedName() : std::string()});
  Dbg::Log("#ScareBus# The chooser lists " + std::to_string(packages.size()) + " scare packages");
  const Engine::Ref<LevelPNGhoulBus> self(this);
  UI_Window_ChooseItem::OpenWindowChooseFromInventoryItemList(
      title, std::move(packages),
      [self](std::shared_ptr<InventoryItemInfo> item) {
        if (self) self->OnPackageChosen(item);
      },
      kDenItemSortMenu, [self] {
        if (self && !self->packageChosen_) self->ShowStageButtons();
      });
}

void LevelPNGhoulBus::ShowStageButtons() {
  if (UI_Window_ScarePackageStage* window = UI_Window_ScarePackageStage::instance()) window->SetOpenButtonState(true);
}

void LevelPNGhoulBus::OnPackageChosen(const std::shared_ptr<InventoryItemInfo>& item) {
  if (!item || !item->def) return;
  const Engine::Ref<LevelPNGhoulBus> self(this);
  // A package on sale in a player's store needs a confirmation first. A refusal leaves
  // packageChosen_ false and shows the open button again; the captured item stays alive until the
  // answer.
  if (item->IsInAnyPlayerStore()) {
    SharedUtils::MyShopShowActiveInventoryWarning(kShopWarning, item, [self, item](bool yes) {
      if (!self) return;
      if (!yes) return self->ShowStageButtons();
      self->packageChosen_ = true;
      self->BeginOpening(item->invId, item->def->defID);
    });
    return;
  }
  // Set before BeginOpening, which closes the chooser: if the chooser's last callback ran with the
  // flag still false, the open button would come back during the opening.
  packageChosen_ = true;
  BeginOpening(item->invId, item->def->defID);
}

void LevelPNGhoulBus::BeginOpening(int32_t invId, const std::string& defId) {
  UI_Window_ChooseItem::CloseWindow();
  // The package stays in the inventory for now: its id is kept and OnItemInfo removes it when the
  // answer arrives, so an error does not take it away here.
  TradeXtHandler::RequestScarePackageRedeem(invId);
  waitingOnResponse_ = true;
  packageInvId_ = invId;
  const int32_t season = SeasonOf(defId);
  // Season 3, season 2, otherwise season 1, in step with SeasonOf. The material goes to both
  // packages, the mesh to the closed one, and there only if its renderer is skinned.
  Engine::Material* material = season == 3 ? season3Material.get() : season == 2 ? season2Material.get() : season1Material.get();
  Engine::Mesh* mesh = season == 3 ? season3Mesh.get() : season == 2 ? season2Mesh.get() : season1Mesh.get();
  for (Engine::Renderer* renderer : {packageClosedRenderer.get(), packageOpenRenderer.get()})
    if (renderer) renderer->SetSharedMaterial(material);
  if (auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(packageClosedRenderer.get())) skinned->SetSharedMesh(mesh);
  SetActive(ScarePackageObj.get(), true);
  if (CoreAudioSource* stinger = OpeningStinger.get()) CoreAudioManager::PlayUISound(stinger);
  Dbg::Log("#ScareBus# \"spr\" sent for package " + std::to_string(invId) + " of season " + std::to_string(season));
}

// Collects what LoadModel and OnModelReady need from an item. The four colours depend on the kind:
// for a pet they are the two body colours, the pattern and the eye. A null item gives an empty
// record.
LevelPNGhoulBus::ScarePackageData LevelPNGhoulBus::BuildRecord(const std::shared_ptr<InventoryItemInfo>& item) {
  ScarePackageData data;
  if (!item) return data;
  data.PurchasableDef = std::dynamic_pointer_cast<::PurchasableDef>(item->def);
  // The pet case needs both a pet item and an avatar definition. It is tested before the general
  // coloured case so that the record carries the pet itself, from which LoadModel gets the model.
  if (auto pet = std::dynamic_pointer_cast<::PetInfo>(item); pet && std::dynamic_pointer_cast<::AvatarDef>(item->def)) {
    data.Color1DefID = pet->colorBody1DefID();
    data.Color2DefID = pet->colorBody2DefID();
    data.Color3DefID = pet->colorPatternDefID();
    data.Color4DefID = pet->colorEyeDefID();
    data.PetInfo = pet;
  } else if (const auto* colored = dynamic_cast<const IColoredItemInfo*>(item.get())) {
    data.Color1DefID = colored->color1DefID();
    data.Color2DefID = colored->color2DefID();
    data.Color3DefID = colored->color3DefID();
    data.Color4DefID = colored->color4DefID();
    // The new info object is built from just the definition and the colours. An item without
    // colour support gets none, and its colours keep their defaults.
    if (std::dynamic_pointer_cast<AvatarAccessoryDef>(item->def) && std::dynamic_pointer_cast<ClothingInfo>(item))
      data.PurchasedItemInfo = std::make_shared<ClothingInfo>(item->def, data.Color1DefID, data.Color2DefID,
                                                              data.Color3DefID, data.Color4DefID);
    else if (std::dynamic_pointer_cast<DenAccessoryDef>(item->def))
      data.PurchasedItemInfo = std::make_shared<DenAccessoryInfo>(item->def, data.Color1DefID, data.Color2DefID,
                                                                  data.Color3DefID, data.Color4DefID);
  }
  // Each cast is null unless the definition is of that kind, and LoadModel picks its branch by
  // what is set.
  data.DenDef = std::dynamic_pointer_cast<DenAccessoryDef>(item->def);
  data.AvatarAccDef = std::dynamic_pointer_cast<AvatarAccessoryDef>(item->def);
  data.AvatarDef = std::dynamic_pointer_cast<::AvatarDef>(item->def);
  return data;
}

void LevelPNGhoulBus::OnItemInfo(GenericItemInfoMessage& message) {
  ScarePackageData data = BuildRecord(message.Item);
  const bool mine = message.IsMine();
  // The ledger takes items of other players as well, so this comes before the check below.
  if (RedemptionLedgerManager* ledger = RedemptionLedgerManager::instance(); ledger && message.Item)
    ledger->AddCachedItem(message.Item, message.FromUserId, mine);
  // Only the answer to this bus's own request reveals anything: another item-info reply of the
  // local player (a trade, a gift) keeps the package and the stage as they are.
  if (!mine || !waitingOnResponse_) return;
  // Holds gift popups back so that none shows the item before its display; HandOver lifts this
  // with 0.
  UI_Popup_Gift::DelayGiftPopupsUntilTs = CoreDateUtils::ToUnixTimestamp(CoreDateUtils::Now()) + kGiftPopupDelayMs;
  UserInfo::Me::RemoveDenAccessoryFromInventory(packageInvId_);
  waitingOnResponse_ = false;
  // Display grows the item to this scale: a pet to 0.005, anything else to 1. PetInfo is read
  // before the move below, which empties data.
  itemScale_ = data.PetInfo ? Engine::Vector3{0.005f, 0.005f, 0.005f} : Engine::Vector3{1, 1, 1};
  myPackageData_ = std::move(data);
  const std::string defId = myPackageData_.PurchasableDef ? myPackageData_.PurchasableDef->defID : std::string("?");
  Dbg::Log("#ScareBus# Package " + std::to_string(packageInvId_) + " held " + defId + ", colours " +
           myPackageData_.Color1DefID + " " + myPackageData_.Color2DefID + " " + myPackageData_.Color3DefID + " " +
           myPackageData_.Color4DefID);
  if (GCR* runner = GCR::instance()) openRoutine_ = runner->StartCoroutine(LoadModel(Engine::Ref<LevelPNGhoulBus>(this)));
}

void LevelPNGhoulBus::OnError(Xt::ErrorXtMessage& message) {
  if (!IsFatalError(message.ErrorDefId)) return;
  Dbg::Log("#ScareBus# Error " + message.ErrorDefId + " ends the opening");
  if (UI_Window_ScarePackageStage* window = UI_Window_ScarePackageStage::instance()) window->Close();
  // Without this, OnScarePackageButton would go on ignoring presses.
  waitingOnResponse_ = false;
  SetActive(ScarePackageObj.get(), false);
}

Engine::Routine LevelPNGhoulBus::LoadModel(Engine::Ref<LevelPNGhoulBus> self) {
  if (!self) co_return;
  Engine::GameObject* parent = Engine::GameObject::Create("Item Parent");
  parent->transform()->SetPosition(self->transform()->position());
  // Kept as the spawned item until the model arrives; OnModelReady then puts the model in its
  // place.
  self->spawnedItem_ = parent;
  const Engine::Ref<Engine::GameObject> target(parent);
  // A copy in the routine's own frame, which stays valid across the waits whatever happens to the
  // bus.
  const ScarePackageData data = self->myPackageData_;
  // The model arrives through a callback; the routine keeps only shared state across the wait.
  auto model = std::make_shared<Engine::Ref<Engine::GameObject>>();
  auto done = std::make_shared<bool>(false);
  auto take = [model, done](Engine::GameObject* made) {
    *model = made;
    *done = true;
  };
  // The first kind that is set decides: den item, then avatar accessory, then pet. A record with
  // none of them ends the routine and no display follows.
  if (data.DenDef)
    co_yield SharedUtils::GetModel(target, data.DenDef, take);
  else if (data.AvatarAccDef)
    co_yield SharedUtils::GetModel(target, data.AvatarAccDef, take, std::dynamic_pointer_cast<::PurchasedItemInfo>(data.PurchasedItemInfo));
  else if (data.PetInfo)
    co_yield SharedUtils::GetModel(target, data.PetInfo, take);
  else
    co_return;
  if (!self) co_return;
  if (!*done || !model->get()) {
    Dbg::LogError("#ScareBus# The revealed item's model did not load");
    co_return;
  }
  self->OnModelReady(model->get());
}

void LevelPNGhoulBus::OnModelReady(Engine::GameObject* model) {
  Engine::GameObject* holder = spawnedItem_.get();
  const ScarePackageData& data = myPackageData_;
  SharedUtils::ChangeColor(model, data.Color1DefID, data.Color2DefID, data.Color3DefID, data.Color4DefID);
  // Moved to the spawn location before the holder is destroyed, because destroying the holder
  // would take its children with it.
  if (Engine::GameObject* spot = ItemSpawnLocation.get()) model->transform()->SetParent(spot->transform(), false);
  if (holder && holder != model) Engine::Object::Destroy(holder);
  spawnedItem_ = model;
  // Hidden until Display has set its scale to zero.
  model->SetActive(false);
  Engine::Transform* t = model->transform();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale({1, 1, 1});
  model->AddComponent<BounceAndSpin>()->bobHeight = kItemBobHeight;
  if (t->childCount() > 0) {
    Engine::Transform* child = t->GetChild(0);
    child->SetLocalPosition({0, 0, 0});
    // The definition's rotation goes on the child, because the root's is reset above and the
    // bobbing component sits on the root.
    if (data.PurchasableDef) child->SetLocalEulerAngles(data.PurchasableDef->uiRotation);
  }
  // Without an animation or clip this stays 0, and Display opens the package without delay.
  float length = 0;
  if (Engine::Animation* anim = PackageOpenAnim.get()) {
    anim->Play();
    if (anim->clip) length = anim->clip->length();
  }
  // LoadModel is still running when it calls this; the handle is dropped so that from here on a
  // press ends the display instead of being ignored.
  openRoutine_ = {};
  if (GCR* runner = GCR::instance())
    displayRoutine_ = runner->StartCoroutine(Display(Engine::Ref<LevelPNGhoulBus>(this), length * kOpenTimeShare));
}

// The opening, display and hiding, as one routine: a press of the open button while it runs
// finishes it early, and nothing of it runs after that.
Engine::Routine LevelPNGhoulBus::Display(Engine::Ref<LevelPNGhoulBus> self, float time) {
  if (!self) co_return;
  self->SetCameraStation();
  co_yield Engine::WaitForSeconds{time};
  if (!self) co_return;
  if (CoreAudioSource* sound = self->OpenSound.get()) CoreAudioManager::PlayUISound(sound);
  if (Engine::ParticleSystem* smoke = self->OpenSmoke.get()) smoke->Play();
  co_yield Engine::WaitForSeconds{kSmokeWait};
  if (!self) co_return;
  SetActive(self->ScarePackageObj.get(), false);
  const Engine::Ref<Engine::Transform> open(self->ScarePackageOpenObj ? self->ScarePackageOpenObj->transform() : nullptr);
  if (Engine::Transform* o = open.get()) {
    // An earlier opening shrank this object to zero, so its scale is restored before it is shown.
    o->SetLocalScale({1, 1, 1});
    o->gameObject()->SetActive(true);
  }
  if (Engine::Animation* anim = self->PackageOpenAnim.get()) anim->Rewind();
  const Engine::Ref<Engine::Transform> item(self->spawnedItem_ ? self->spawnedItem_->transform() : nullptr);
  if (Engine::Transform* i = item.get()) {
    // Zero before activation, so the item does not appear at full size for a moment.
    i->SetLocalScale({0, 0, 0});
    i->gameObject()->SetActive(true);
    LevelTweens::LocalScale(i, self->itemScale_, kItemGrowSeconds);
  }
  Dbg::Log("#ScareBus# The package opens and its item rises");
  co_yield Engine::WaitForSeconds{kPackageShrinkWait};
  co_yield Scale(open, {0, 0, 0}, kPackageShrinkSeconds);
  co_yield Engine::WaitForSeconds{kPackageShrinkWait};
  if (!self) co_return;
  SetActive(self->ScarePackageOpenObj.get(), false);
  co_yield Engine::WaitForSeconds{kItemShownSeconds};
  co_yield Scale(item, {0, 0, 0}, kItemShrinkSeconds);
  if (!self) co_return;
  self->HandOver();
  self->SetCameraStage();
  // Called after the item is handed over and the stage camera is back; the item's object, already
  // at scale zero, is destroyed half a second later.
  if (self->onComplete_) self->onComplete_();
  co_yield Engine::WaitForSeconds{kDestroyWait};
  if (!self) co_return;
  if (Engine::GameObject* shown = self->spawnedItem_.get()) Engine::Object::Destroy(shown);
  self->spawnedItem_ = nullptr;
}

void LevelPNGhoulBus::HandOver() {
  // Lifted before the popup opens, since the delay set in OnItemInfo could otherwise still hold it
  // back.
  UI_Popup_Gift::DelayGiftPopupsUntilTs = 0;
  Dbg::Log("#ScareBus# The item is handed over through the gift popup");
  UI_Popup_Gift::Open();
}
