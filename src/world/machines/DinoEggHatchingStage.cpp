/*
 * Runs an egg hatch from the player's choice to the adoption window. Choosing and confirming lead
 * to a server request; the reply updates the player's pets and goes to SpawnEgg, which picks a
 * spot, then CreateHatch builds the egg there and EndReveal cleans up after the timeline's length.
 * Room hatches join the same path at SpawnEgg, without the camera, the delay or the hiding of
 * other objects. The enabled flag of the reveal camera doubles as the "reveal running" state, and
 * `_localHatchLocation` reserves the local egg's spot until EndReveal clears it.
 */
#include "world/machines/DinoEggHatchingStage.h"

#include <algorithm>
#include <utility>

#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/LocalizedNameBundledDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/PlayableDirector.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/VirtualCamera.h"
#include "engine/WidgetKit.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/pet/PetMessages.h"
#include "net/requests/PetXtHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/SharedUtils.h"
#include "world/machines/DinoEggExcavator.h"
#include "world/machines/DinoEggHatchingStageHatch.h"
#include "world/machines/DinoEggHatchingStageLocation.h"
#include "world/machines/MachineWindows.h"
// The stage walks the local avatar (actors sit above the world) and opens the excavator's store of
// the economy layer.
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "economy/StoreManager2D.h"

using OV::Waiters::WaitController;

namespace {
// Share of the timeline's length that the camera rise takes. With a 10 s timeline the rise lasts 9
// s; it starts 1 s before the egg is made, so the camera then holds still for about 2 s before the
// reveal ends at 11 s.
constexpr float kCameraRiseShare = 0.9f;
constexpr float kUILayerDelay = 2.0f;

// Changes the local height alone and keeps x and z. A null camera is accepted because tween and
// wait callbacks may run after the camera is gone.
void SetCameraHeight(Engine::VirtualCamera* camera, float y) {
  if (!camera) return;
  Engine::Transform* t = camera->transform();
  Engine::Vector3 p = t->localPosition();
  p.y = y;
  t->SetLocalPosition(p);
}
}  // namespace

Engine::MemberTable DinoEggHatchingStage::MakeMemberTable() {
  return Engine::MemberTableBuilder<DinoEggHatchingStage>("DinoEggHatchingStage")
      .Field("hatchTemplate", &DinoEggHatchingStage::hatchTemplate)
      .Field("cameraViewLocalHatch", &DinoEggHatchingStage::cameraViewLocalHatch)
      .Field("cameraViewStage", &DinoEggHatchingStage::cameraViewStage)
      .Field("groupUI", &DinoEggHatchingStage::groupUI)
      .Field("audioRedeem", &DinoEggHatchingStage::audioRedeem)
      .Field("locationNavToHatch", &DinoEggHatchingStage::locationNavToHatch)
      .Method("BtnClicked_ViewStage", &DinoEggHatchingStage::BtnClicked_ViewStage)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DinoEggHatchingStage);

// A spot is a bare marker without fields of its own in the table; the stage works with its object,
// transform and children.
Engine::MemberTable DinoEggHatchingStageLocation::MakeMemberTable() {
  return Engine::MemberTableBuilder<DinoEggHatchingStageLocation>("DinoEggHatchingStageLocation").Build();
}
KVRT_BUNDLE_COMPONENT(DinoEggHatchingStageLocation);

// Copies the scene references and nothing of the running state. A copy starts with `listening_`
// false and no sorted spots, so its own MStart registers its listeners and it gathers the spots
// under itself.
DinoEggHatchingStage::DinoEggHatchingStage(const DinoEggHatchingStage& other)
    : ManagedBehaviour(other),
      hatchTemplate(other.hatchTemplate),
      cameraViewLocalHatch(other.cameraViewLocalHatch),
      cameraViewStage(other.cameraViewStage),
      groupUI(other.groupUI),
      audioRedeem(other.audioRedeem),
      locationNavToHatch(other.locationNavToHatch) {}

// The listeners were registered with a raw `this`, so they have to be removed before the object
// goes. `_instance` is cleared only if it still points here, so that a newer stage that has taken
// over stays registered.
DinoEggHatchingStage::~DinoEggHatchingStage() {
  StopListening();
  if (_instance.get() == this) _instance = nullptr;
}

// `listening_` guards both the button handler and the message listeners, so a second call adds
// neither again. The button block therefore has to come before the flag is set.
void DinoEggHatchingStage::MStart() {
  ManagedBehaviour::MStart();
  // The in-world interface's button views the stage.
  if (Engine::GameObject* ui = groupUI.get(); ui && !listening_)
    if (auto* button = ui->GetComponentInChildren<Engine::UIButton>(true)) {
      const Engine::Ref<DinoEggHatchingStage> self(this);
      button->onClick.Add([self] {
        if (self) self->BtnClicked_ViewStage();
      });
    }
  if (!listening_) {
    CoreMessageManager::AddListener(NetworkEventID::OnPetEggHatch, this, &DinoEggHatchingStage::OnHatchReply);
    CoreMessageManager::AddListener(NetworkEventID::OnPetRoomEggHatch, this, &DinoEggHatchingStage::OnRoomHatch);
    listening_ = true;
  }
  // The camera must start disabled, since an enabled one counts as a running reveal and would
  // block HatchEgg. Its starting height is kept because each local reveal raises it and EndReveal
  // has to put it back.
  if (Engine::VirtualCamera* camera = cameraViewLocalHatch.get()) {
    camera->SetEnabled(false);
    camera->lookAt = transform();
    localCameraStartPosY = camera->transform()->localPosition().y;
  }
}

// Does nothing when no listeners were added, for instance when the stage is destroyed before
// MStart ran.
void DinoEggHatchingStage::StopListening() {
  if (!listening_) return;
  CoreMessageManager::RemoveListener(NetworkEventID::OnPetEggHatch, this, &DinoEggHatchingStage::OnHatchReply);
  CoreMessageManager::RemoveListener(NetworkEventID::OnPetRoomEggHatch, this, &DinoEggHatchingStage::OnRoomHatch);
  listening_ = false;
}

void DinoEggHatchingStage::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // The stage enabled last becomes the shared instance.
  _instance = this;
  // The wait captures the interface object rather than the stage, so the layer is still set if the
  // stage is disabled within the 2 s.
  const Engine::Ref<Engine::GameObject> ui(groupUI);
  WaitController::DoAfterWait(kUILayerDelay, [ui] {
    if (ui) CoreSceneObjectExtensions::SetLayerRecursively(ui.get(), Engine::LayerMask::NameToLayer("UI3D"));
  });
}

void DinoEggHatchingStage::MOnDisable() {
  // Another stage may have been enabled since; its registration must survive this one being
  // disabled.
  if (_instance.get() == this) _instance = nullptr;
  ManagedBehaviour::MOnDisable();
}

bool DinoEggHatchingStage::revealing() const {
  const Engine::VirtualCamera* camera = cameraViewLocalHatch.get();
  return camera && camera->enabled();
}

// Reads the length from the template instead of a spawned egg, because SpawnEgg needs it for the
// camera rise before any egg exists. A missing template, hatch component or director gives 0, and
// the reveal then ends without a timed wait.
float DinoEggHatchingStage::RevealSequenceTime() const {
  const Engine::GameObject* source = hatchTemplate.get();
  const DinoEggHatchingStageHatch* hatch = source ? source->GetComponent<DinoEggHatchingStageHatch>() : nullptr;
  const Engine::PlayableDirector* director = hatch ? hatch->director.get() : nullptr;
  return director ? static_cast<float>(director->duration()) : 0.0f;
}

// Derives what is visible from the window state on each update, so no other method has to switch
// these objects. With the window closed both button groups show and both camera objects are off.
// With it open the groups hide and the reveal camera's object is on, while the stage camera's
// object is on only outside a reveal.
void DinoEggHatchingStage::MUpdate() {
  ManagedBehaviour::MUpdate();
  const bool windowOpen = MachineWindows::EggHatchingStageOpen();
  if (Engine::VirtualCamera* stageCam = cameraViewStage.get())
    SharedUtils::SetActiveUI(stageCam->gameObject(), windowOpen && !revealing());
  // This switches the object, not the camera's own enabled flag, so closing the window does not
  // change what revealing() reports.
  if (Engine::VirtualCamera* revealCam = cameraViewLocalHatch.get())
    SharedUtils::SetActiveUI(revealCam->gameObject(), windowOpen);
  SharedUtils::SetActiveUI(groupUI.get(), !windowOpen);
  if (DinoEggExcavator* excavator = DinoEggExcavator::instance())
    SharedUtils::SetActiveUI(excavator->groupUI.get(), !windowOpen);
}

// Gathers the spots once, inactive ones included, because HideWorldObjects may have switched some
// off. Spots added later are not picked up, and an empty result is kept too. Callers must test
// each entry, as a spot can be destroyed after the list is built.
const std::vector<Engine::Ref<DinoEggHatchingStageLocation>>& DinoEggHatchingStage::HatchLocations() {
  if (locationsSorted_) return _hatchLocations;
  locationsSorted_ = true;
  const Engine::Vector3 stage = transform()->position();
  std::vector<DinoEggHatchingStageLocation*> spots =
      gameObject()->GetComponentsInChildren<DinoEggHatchingStageLocation>(true);
  // Stable, so spots at equal distance keep the order in which they were found: distances 3, 1, 3
  // become second, first, third.
  std::stable_sort(spots.begin(), spots.end(), [stage](DinoEggHatchingStageLocation* a, DinoEggHatchingStageLocation* b) {
    return Engine::Vector3::Distance(a->transform()->position(), stage) <
           Engine::Vector3::Distance(b->transform()->position(), stage);
  });
  for (DinoEggHatchingStageLocation* spot : spots) _hatchLocations.emplace_back(spot);
  return _hatchLocations;
}

DinoEggHatchingStageLocation* DinoEggHatchingStage::FreeLocation() {
  const auto& spots = HatchLocations();
  // The local egg's spot is taken from the reply on, though its egg shows only a second later.
  const Engine::GameObject* local = _localHatchLocation.get();
  // A spot counts as taken when it has a child, as CreateHatch puts the egg under it. If the
  // nearest spot holds an egg and the second is reserved for the local player, the third is
  // returned.
  for (const auto& spot : spots)
    if (spot && spot->transform()->childCount() == 0 && spot->gameObject() != local) return spot.get();
  // This fallback ignores both children and the reservation, so a hatch is still shown when the
  // stage is full.
  for (const auto& spot : spots)
    if (spot) return spot.get();
  return nullptr;
}

// --- choosing and confirming ---

void DinoEggHatchingStage::HatchEgg() {
  // A second hatch cannot be started while the reveal camera is in use.
  if (revealing()) return;
  // Forgets an egg left from an earlier choice that was answered with no, so that only a newly
  // chosen one can be confirmed.
  _pendingEgg = nullptr;
  std::vector<std::shared_ptr<InventoryItemInfo>> eggs;
  if (const auto me = UserInfo::Me::User())
    for (const auto& pet : me->Pets())
      if (pet && PetChartData::IsHatchable(pet->Def().get())) eggs.push_back(pet);
  // The three outcomes are tried in order: choose among owned eggs, else open the excavator's
  // store if it has eggs, else highlight the item that stands for having none.
  if (!eggs.empty()) {
    const Engine::Ref<DinoEggHatchingStage> self(this);
    MachineWindows::ChoosePet(LocalizationChartData::Format("70844", {LocalizationChartData::Get("71274")}),
                              std::move(eggs), [self](std::shared_ptr<InventoryItemInfo> egg) {
                                if (self) self->OnEggChosen(std::move(egg));
                              });
    return;
  }
  DinoEggExcavator* excavator = DinoEggExcavator::instance();
  if (excavator && excavator->EggsAvailable()) {
    if (StoreManager2D* store = excavator->Store()) store->OpenStore();
    return;
  }
  FeatureWindows::OpenItemHighlight(kNoEggHighlight);
}

// A null egg ends the flow before anything is stored or asked. Otherwise the egg is held in
// `_pendingEgg`, since the popup's answer carries only a button name.
void DinoEggHatchingStage::OnEggChosen(std::shared_ptr<InventoryItemInfo> egg) {
  if (!egg) return;
  _pendingEgg = std::move(egg);
  // Not every definition has a localized name; without one the question is shown with an empty
  // name.
  const auto* named = dynamic_cast<const LocalizedNameBundledDef*>(_pendingEgg->def.get());
  const std::string name = named ? LocalizationChartData::Get(named->localizedNameID) : std::string();
  const Engine::Ref<DinoEggHatchingStage> self(this);
  KVRTWindowManager::QueuePopupYesNo(LocalizationChartData::Format("71550", {name}), "2696",
                                     [self](const std::string& button) {
                                       if (self) self->OnConfirm(button);
                                     },
                                     "71569", "2561");
}

// Any button but "btn_yes" leaves the egg pending without a request; the next HatchEgg call clears
// it.
void DinoEggHatchingStage::OnConfirm(const std::string& button) {
  if (button != "btn_yes" || !_pendingEgg) return;
  RequestHatch(*_pendingEgg);
}

// Notes whether the egg is the player's secondary pet before asking the server, because the reply
// handler removes the egg from the player's pets. If both have invId 42 the flag is true, and
// EndReveal later passes it to SwitchPet for the new pet.
void DinoEggHatchingStage::RequestHatch(const InventoryItemInfo& egg) {
  const auto me = UserInfo::Me::User();
  const auto second = me ? me->CurrentPetInfoSecondary() : nullptr;
  _lastHatchRequestForSecondaryPet = second && second->invId == egg.invId;
  PetXtHandler::RequestEggHatch(egg);
}

// --- replies ---

void DinoEggHatchingStage::OnHatchReply(PetEggHatchMessage& message) {
  // A refusal changes neither pets nor windows, and no reveal starts.
  if (!message.success) {
    Dbg::LogError("Cannot hatch Egg");
    return;
  }
  const auto me = UserInfo::Me::User();
  if (me && _pendingEgg) me->RemovePet(_pendingEgg->invId);
  KVRTWindowManager::CloseAll(false, MachineWindows::EggHatchingStageWindow());
  if (me && message.petInfo) me->AddPet(message.petInfo, false, true);
  Dbg::Log("#EggHatch# egg " + message.eggDefId + " hatched for the player");
  // The flag is passed by value through the waits to EndReveal, so it can be reset right after
  // this call.
  SpawnEgg(message.eggDefId, message.petInfo, true, _lastHatchRequestForSecondaryPet);
  _lastHatchRequestForSecondaryPet = false;
}

// Someone else's hatch touches neither the local player's pets nor the windows, and never asks for
// a pet switch.
void DinoEggHatchingStage::OnRoomHatch(PetRoomEggHatchMessage& message) {
  Dbg::Log("#EggHatch# egg " + message.eggDefId + " hatched in the room");
  SpawnEgg(message.eggDefId, message.petInfo, false, false);
}

// --- the hatch ---

void DinoEggHatchingStage::SpawnEgg(const std::string& eggDefId, std::shared_ptr<PetInfo> pet, bool local,
                                    bool secondSlot) {
  // Checked before anything is changed: with no pet or no spot, the camera stays off and nothing
  // gets hidden, so there is no reveal to undo.
  DinoEggHatchingStageLocation* spot = pet ? FreeLocation() : nullptr;
  if (!spot) return;
  Dbg::Log("#EggHatch# egg " + eggDefId + " goes to " + spot->gameObject()->name());
  const Engine::Ref<Engine::Transform> at(spot->transform());
  if (local) {
    // Must be set before HideWorldObjects(true), which keeps this one spot visible. It also
    // reserves the spot during the delay, while it may still have no child.
    _localHatchLocation = spot->gameObject();
    if (Engine::VirtualCamera* camera = cameraViewLocalHatch.get()) {
      camera->lookAt = spot->transform();
      camera->SetEnabled(true);
      const Engine::Ref<Engine::VirtualCamera> cam(camera);
      // The start height is read once and captured, so the getter returns a fixed start value and
      // not the moving height.
      const float from = camera->transform()->localPosition().y;
      Engine::Tween::To([from] { return Engine::TweenValue{{from, 0, 0, 0}}; },
                        [cam](const Engine::TweenValue& v) { SetCameraHeight(cam.get(), v.v[0]); },
                        Engine::TweenValue{{kRevealCameraHeight, 0, 0, 0}}, 1, kCameraRiseShare * RevealSequenceTime())
          ->SetEase(Engine::Ease::InOutCubic)
          .SetTarget(camera);
    }
    HideWorldObjects(true);
    // The stage and the spot can both disappear during the delay, so both are held as references
    // and tested before use.
    const Engine::Ref<DinoEggHatchingStage> self(this);
    WaitController::DoAfterWait(
        kLocalSpawnDelay,
        [self, eggDefId, pet, at, secondSlot] {
          if (self) self->CreateHatch(eggDefId, pet, true, at, secondSlot);
        },
        OV::Waiters::WaiterID(this));
    return;
  }
  CreateHatch(eggDefId, std::move(pet), false, at, false);
}

// Builds the egg and always schedules EndReveal, whether or not building succeeded, since
// EndReveal is what releases the camera and shows the hidden objects again.
void DinoEggHatchingStage::CreateHatch(const std::string& eggDefId, std::shared_ptr<PetInfo> pet, bool local,
                                       Engine::Ref<Engine::Transform> spot, bool secondSlot) {
  const Engine::GameObject* source = hatchTemplate.get();
  // Made as a child of the spot, which is how FreeLocation sees that the spot is taken.
  Engine::GameObject* made = source && spot ? Engine::GameObject::Instantiate(*source, spot.get()) : nullptr;
  DinoEggHatchingStageHatch* hatch = made ? made->GetComponent<DinoEggHatchingStageHatch>() : nullptr;
  if (hatch) {
    made->SetActive(true);
    hatch->Setup(eggDefId, pet, local);
    // Started here without waiting for the egg's texture, which Setup may still be loading, so the
    // timeline runs alongside the EndReveal wait below.
    if (Engine::PlayableDirector* director = hatch->director.get()) director->Play();
  } else {
    // Without a hatch the reveal still ends, so a local reveal does not hold the camera.
    Dbg::LogError("#EggHatch# the stage has no hatch template to show egg " + eggDefId);
    // An object without the hatch component is removed so that it does not keep the spot occupied.
    if (made) Engine::Object::Destroy(made);
  }
  if (CoreAudioSource* audio = audioRedeem.get()) audio->PlayAtPosition(transform()->position());
  const Engine::Ref<DinoEggHatchingStage> self(this);
  const Engine::Ref<DinoEggHatchingStageHatch> copy(hatch);
  WaitController::DoAfterWait(
      RevealSequenceTime(),
      [self, copy, pet, local, secondSlot] {
        if (self) self->EndReveal(copy, pet, local, secondSlot);
      },
      OV::Waiters::WaiterID(this));
}

void DinoEggHatchingStage::EndReveal(Engine::Ref<DinoEggHatchingStageHatch> hatch, std::shared_ptr<PetInfo> pet,
                                     bool local, bool secondSlot) {
  _pendingEgg = nullptr;
  // A room hatch changed nothing but its spot, so removing the egg is all the cleanup it needs.
  if (!local) {
    if (hatch) hatch->DestroyEgg();
    return;
  }
  Engine::VirtualCamera* camera = cameraViewLocalHatch.get();
  if (camera) {
    camera->lookAt = transform();
    // From here revealing() is false, so the stage camera can return and a new hatch can be
    // started.
    camera->SetEnabled(false);
  }
  MachineWindows::OpenPetAdoption(pet, "");
  HideWorldObjects(false);
  if (pet) PetXtHandler::SwitchPet(pet->invId, secondSlot);
  if (MachineWindows::EggHatchingStageOpen()) MachineWindows::CloseEggHatchingStage();
  const Engine::Ref<Engine::VirtualCamera> cam(camera);
  const float startY = localCameraStartPosY;
  // The egg stays and the camera keeps its raised height until the adoption window reports that it
  // is open. The tween is killed before the height is reset, as a rise still running would
  // overwrite it.
  WaitController::DoAfter([] { return MachineWindows::PetAdoptionOpen(); }, [hatch, cam, startY] {
    if (hatch) hatch->DestroyEgg();
    if (cam) {
      Engine::TweenLibrary::Kill(cam.get());
      SetCameraHeight(cam.get(), startY);
    }
  });
  // Ends the reservation; the spot still counts as taken for as long as the egg is its child.
  _localHatchLocation = nullptr;
  Dbg::Log("#EggHatch# reveal of pet " + std::to_string(pet ? pet->invId : 0) + " ends");
}

void DinoEggHatchingStage::HideWorldObjects(bool hide) {
  // Looked up by name once and kept, so that the call that shows the actors again reaches the same
  // object that was switched off.
  if (!_networkedActors) _networkedActors = Engine::GameObject::Find("Actors");
  if (Engine::GameObject* actors = _networkedActors.get()) actors->SetActive(!hide);
  Engine::GameObject* keep = _localHatchLocation.get();
  for (const auto& spot : HatchLocations()) {
    if (!spot) continue;
    Engine::GameObject* go = spot->gameObject();
    // When hiding, only the local egg's spot stays on: with three spots and the second kept, the
    // first and third go off. When showing, all three come on whatever `keep` is.
    go->SetActive(!hide || go == keep);
  }
  _localPlayerReveal = hide;
}

// --- walking and the window ---

void DinoEggHatchingStage::BtnClicked_ViewStage() { MachineWindows::OpenEggHatchingStage(this); }

// Walks the local avatar to the stage once no window is open. The stage, the target and the avatar
// are looked up only then, because each may have gone or changed during the wait.
void DinoEggHatchingStage::NavigateToStage() {
  const Engine::Ref<DinoEggHatchingStage> self(this);
  WaitController::DoAfter([] { return KVRTWindowManager::currentOpenWindowCount() < 1; },
                          [self] {
                            if (!self || !self->locationNavToHatch) return;
                            Avatar_Local* avatar = Avatar_Local::instance();
                            Actor_Mover_World* mover = avatar ? avatar->Mover() : nullptr;
                            if (mover) mover->NavigateToPos(self->locationNavToHatch->position());
                          });
}
