// The preview stage's pet slots: entering, leaving and clearing.
#include <memory>
#include <string>
#include <utility>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/bestdressed/BestDressedGameManager.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/PetXtHandler.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/pets/UI_PetTierBadge.h"
#include "ui/pets/UI_Window_PetStation.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace {

using Engine::Ref;
using MiniGames::BestDressed::BestDressedUtils;
using PetMode = UI_AvatarCustomizer::Mode;

// Fills, swaps and empties the stage's two pet slots, each an actor plus the mesh that is its
// visible body. `SpawnPet` first sends off the slot's current pet, then creates the new actor and
// hangs its body under a stage parent; the creation callback reaches `onPetSpawnedFinished`, which
// starts the entrance. A leaving actor is held in `spawnedPetAvatarToDestroy`, with
// `_petDestroyTimer` keeping its remaining exit time. Both slots share that one holder and timer,
// so a new departure has to finish off an earlier one first.
constexpr const char* kPetContestLevel = "21886";
constexpr const char* kStagePetTemplate = "30212";
constexpr const char* kStageStationPetTemplate = "58243";
constexpr const char* kLandingFX = "CharacterLands";
constexpr float kLandingFXDelay = 1;
constexpr float kStationPetYaw = -25;

// Without a room manager the stage counts as being outside the contest.
bool PetsOnContestLevel() {
  RoomManager* rooms = RoomManager::instance();
  return rooms && rooms->CurrentLevelID() == kPetContestLevel;
}

// A missing customizer counts as no mode at all.
PetMode PetCustomizerMode() {
  const UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  return customizer ? customizer->CurrentMode() : PetMode::None;
}

// A null pet is passed on to `Setup`; the destroy methods use that when their slot empties.
void PetBadge(UI_PetTierBadge* badge, const std::shared_ptr<PetInfo>& pet) {
  if (badge) badge->Setup(pet, false);
}

void PetCustomizerBadge(const std::shared_ptr<PetInfo>& pet) {
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance()) PetBadge(customizer->tierBadge.get(), pet);
}

void PetDestroyChildren(const Ref<Engine::Transform>& parent) {
  if (parent) SharedUtils::DestroyChildren(parent.get());
}

void PetResetRotation(const Ref<Engine::Transform>& parent) {
  if (parent) parent->SetLocalRotation(Engine::Quaternion::identity());
}

// Destroys an actor's object and its body, which the stage parents elsewhere.
void PetDestroyActor(ActorBase* actor) {
  if (!actor) return;
  if (ActorMesh* mesh = actor->Mesh())
    if (mesh->gameObject() != actor->gameObject()) Engine::Object::Destroy(mesh->gameObject());
  Engine::Object::Destroy(actor->gameObject());
}

}  // namespace

void UI_AvatarViewer::SpawnPetPrimary(std::shared_ptr<PetInfo> pet, bool zoomToFit, int32_t textureQuality,
                                      int32_t shaderQuality, int32_t layer) {
  SpawnPet(std::move(pet), false, zoomToFit, textureQuality, shaderQuality, layer);
}

void UI_AvatarViewer::SpawnPetSecondary(std::shared_ptr<PetInfo> pet, bool zoomToFit, int32_t textureQuality,
                                        int32_t shaderQuality, int32_t layer) {
  SpawnPet(std::move(pet), true, zoomToFit, textureQuality, shaderQuality, layer);
}

void UI_AvatarViewer::SpawnPet(std::shared_ptr<PetInfo> pet, bool isSecondary, bool, int32_t, int32_t, int32_t layer) {
  Ref<ActorBase>& slot = isSecondary ? spawnedPetAvatarSecondary : spawnedPetAvatarPrimary;
  Ref<ActorMesh>& slotMesh = isSecondary ? spawnedPetMeshSecondary : spawnedPetMeshPrimary;
  // Compares the `PetInfo` object itself, not its contents, so the same pet in a new object is
  // spawned again. A null pet never stops here, because it is a request to send the slot's pet
  // off.
  if (slot && pet && slot->info().get() == pet.get()) return;
  const bool contest = PetsOnContestLevel();
  const bool petsEdition = BestDressedUtils::IsBestDressedPetsEdition();
  // On the contest level outside the pets edition the call ends before anything changes, so a pet
  // already in the slot stays.
  if (contest && !petsEdition) return;
  if (isSecondary) {
    auto me = UserInfo::Me::User();
    // This runs before the null check on `pet`, so any secondary request from a non-member clears
    // the slot and notifies the server. If the user isn't known, the pet is let through.
    if (me && !me->isMember()) {
      DestroySpawnedPetSecondary();
      PetXtHandler::SwitchPet(0, true);
      return;
    }
  }
  // The timer doesn't say which slot the leaving pet came from, so a request for either slot cuts
  // that exit short. The requested slot is then emptied without an exit clip.
  if (_petDestroyTimer > 0) {
    // A pet still leaving: the slot is cleared at once, the leaving one with it.
    DestroyPet();
    if (isSecondary) DestroySpawnedPetSecondary();
    else DestroySpawnedPetPrimary();
    _petDestroyTimer = -1;
  } else if (slot) {
    DestroyPet();
    // The holder must be filled before the exit starts, because `AnimatePetInOut` may call
    // `DestroyPet` straight away. A slot without a mesh has nothing to animate and its actor is
    // destroyed at once.
    spawnedPetAvatarToDestroy = slot;
    if (ActorMesh* leaving = slotMesh.get()) AnimatePetInOut(leaving->gameObject(), true, isSecondary);
    else DestroyPet();
  }
  if (!pet) return;

  const PetMode mode = PetCustomizerMode();
  // The stage badge is left alone during the contest and while nurturing; the customizer's own
  // badge follows only in its two pet modes.
  if (!contest && mode != PetMode::Pet_Nurturing) PetBadge((isSecondary ? tierBadgePet2 : tierBadgePet).get(), pet);
  if (mode == PetMode::Pet || mode == PetMode::Pet_Secondary) PetCustomizerBadge(pet);
  if (petParent) petParent->SetLocalPosition(Engine::Vector3::zero());

  Ref<UI_AvatarViewer> self(this);
  ActorBase* actor = AvatarManager::CreateAvatarNow(
      UI_Window_PetStation::exists ? kStageStationPetTemplate : kStagePetTemplate, pet, Engine::Vector3::zero(),
      Engine::Quaternion::identity(),
      [self, pet, isSecondary](ActorBase*) {
        // The viewer is held through a `Ref` and tested, since it may be gone when the callback
        // comes.
        if (UI_AvatarViewer* viewer = self.get()) viewer->onPetSpawnedFinished(pet, isSecondary);
      },
      nullptr);
  if (!actor) return;
  slot = actor;
  // The old mesh is dropped here so that the early return for an actor without a body can't leave
  // the new actor paired with the previous pet's mesh.
  slotMesh = nullptr;
  ActorMesh* mesh = actor->Mesh();
  // An actor whose body is a separate object is switched off until the entrance, where
  // `AnimatePetInOut`, or `onPetSpawnedFinished` in the pets edition, switches it on again.
  if (mesh && mesh->gameObject() != actor->gameObject()) actor->gameObject()->SetActive(false);
  if (!mesh) return;
  mesh->UpdateBodyColors();
  Engine::Transform* parent = petsEdition ? petParentBestDressed.get() : isSecondary ? pet2Parent.get() : petParent.get();
  Engine::Transform* body = mesh->transform();
  if (parent) body->SetParent(parent, false);
  // Outside the pets edition the body waits 100 units below its parent. `AnimatePetInOut` puts a
  // secondary pet back to zero, but for a primary pet it sets no position and only plays the clip.
  // The pets edition plays no entrance, so its pet is placed at zero right away.
  body->SetLocalPosition(petsEdition ? Engine::Vector3::zero() : Engine::Vector3(0, -100, 0));
  body->SetLocalRotation(Engine::Quaternion::identity());
  body->SetLocalScale(Engine::Vector3::one());
  // Zero is a valid layer, so only negative values fall back to the layer of `petParent`.
  if (layer >= 0) SharedUtils::SetLayer(mesh->gameObject(), layer, true);
  else if (petParent) SharedUtils::SetLayer(mesh->gameObject(), petParent->gameObject(), true);
  CoreAudioManager::PlayUISound(avatarSpawnSound.get());
  slotMesh = mesh;
  Dbg::Log("#Customize# Stage pet " + std::to_string(pet->invId) + (isSecondary ? " (secondary)" : " (primary)"));
}

void UI_AvatarViewer::onPetSpawnedFinished(const std::shared_ptr<PetInfo>& pet, bool isSecondary) {
  const bool petsEdition = BestDressedUtils::IsBestDressedPetsEdition();
  // The pets edition works on the primary slot alone: its actor is switched on, the secondary flag
  // is overridden and the entrance is skipped.
  if (petsEdition) {
    if (ActorBase* primary = spawnedPetAvatarPrimary.get()) primary->gameObject()->SetActive(true);
    isSecondary = false;
  }
  ActorMesh* mesh = (isSecondary ? spawnedPetMeshSecondary : spawnedPetMeshPrimary).get();
  if (mesh && !petsEdition) AnimatePetInOut(mesh->gameObject(), false, isSecondary);
  ++_petSpawnCount;
  // The rotation is applied to the body's first child, so the body's own rotation stays as it was;
  // a body without children is skipped.
  if (mesh && pet && mesh->transform()->childCount() > 0)
    if (auto def = pet->Def()) SharedUtils::SetDaisRotation(mesh->transform()->GetChild(0), *def, false);
}

void UI_AvatarViewer::AnimatePetInOut(Engine::GameObject* object, bool exit, bool isSecondary) {
  if (!object) return;
  // Secondary pets have no clips: the pet is shown at its parent's origin, and on exit the held
  // actor is destroyed in the same call.
  if (isSecondary) {
    object->transform()->SetLocalPosition(Engine::Vector3::zero());
    object->transform()->SetLocalRotation(Engine::Quaternion::identity());
    if (ActorBase* secondary = spawnedPetAvatarSecondary.get()) secondary->gameObject()->SetActive(true);
    if (exit) DestroyPet();
    return;
  }
  if (ActorBase* primary = spawnedPetAvatarPrimary.get()) primary->gameObject()->SetActive(true);
  const bool nurturing = PetCustomizerMode() == PetMode::Pet_Nurturing;
  Engine::Animation* clips = object->GetComponent<Engine::Animation>();
  if (exit) {
    const char* clip = nurturing ? "petExitNurturing" : "petExit";
    // The clip's length becomes the time the leaving pet has left, for example 1.5 s for a 1.5 s
    // clip. While that is above zero, `SpawnPet` clears at once instead of starting another exit.
    const Engine::AnimationState* state = clips ? clips->GetState(clip) : nullptr;
    if (clips) clips->Play(clip, Engine::PlayMode::StopAll);
    CoreAudioManager::PlayUISound(pcExit.get());
    // Without an exit clip there is nothing to wait for: the pet leaves at once.
    if (state && state->length() > 0) _petDestroyTimer = state->length();
    else DestroyPet();
    return;
  }
  const char* clip = "petEnter";
  if (nurturing) {
    clip = "petEnterNurturing";
    // The child search is done once per viewer. The flag is set before the result is known, so a
    // missing effect isn't searched for at every entrance.
    if (!_petLandingFXLooked) {
      _petLandingFXLooked = true;
      if (Engine::Transform* fx = CoreTransformExtensions::FindChildByName(transform(), kLandingFX, false, true)) _petLandingFX = fx->gameObject();
    }
    // The delayed step captures its own `Ref` to the effect and tests it again after the 1 s wait,
    // so it doesn't need the viewer.
    Ref<Engine::GameObject> fx = _petLandingFX;
    if (fx)
      OV::Waiters::WaitController::DoAfterWait(kLandingFXDelay, [fx] {
        if (fx) fx->SetActive(true);
      });
    if (UI_Window_PetStation::exists) CoreAudioManager::PlayUISound(UI_Window_PetStation::audioSFXpetEnter.get());
  }
  // The parent is turned, not the pet: -25 degrees of yaw at the pet station and none elsewhere,
  // which also undoes an earlier turn.
  if (petParent)
    petParent->SetLocalEulerAngles(UI_Window_PetStation::exists ? Engine::Vector3(0, kStationPetYaw, 0)
                                                                : Engine::Vector3::zero());
  if (clips) clips->Play(clip, Engine::PlayMode::StopAll);
  CoreAudioManager::PlayUISound(pcEnter.get());
}

// Destroys only the held actor and leaves the timer alone, so callers that cut an exit short reset
// the timer themselves. Calling it with nothing held does nothing.
void UI_AvatarViewer::DestroyPet() {
  PetDestroyActor(spawnedPetAvatarToDestroy.get());
  spawnedPetAvatarToDestroy = nullptr;
}

// Empties the slot without an exit clip. An actor held for leaving, the timer and the pets
// edition's parent are not touched; `DestroySpawnedPets` covers those.
void UI_AvatarViewer::DestroySpawnedPetPrimary() {
  PetBadge(tierBadgePet.get(), nullptr);
  PetCustomizerBadge(nullptr);
  PetDestroyChildren(petParent);
  PetDestroyChildren(petParentCard);
  PetDestroyActor(spawnedPetAvatarPrimary.get());
  spawnedPetAvatarPrimary = nullptr;
  spawnedPetMeshPrimary = nullptr;
}

void UI_AvatarViewer::DestroySpawnedPetSecondary() {
  PetBadge(tierBadgePet2.get(), nullptr);
  PetCustomizerBadge(nullptr);
  PetDestroyChildren(pet2Parent);
  PetDestroyChildren(pet2ParentCard);
  PetDestroyActor(spawnedPetAvatarSecondary.get());
  spawnedPetAvatarSecondary = nullptr;
  spawnedPetMeshSecondary = nullptr;
}

void UI_AvatarViewer::DestroySpawnedPets() {
  PetBadge(tierBadgePet.get(), nullptr);
  PetBadge(tierBadgePet2.get(), nullptr);
  PetCustomizerBadge(nullptr);
  for (const auto* parent : {&petParent, &petParentCard, &petParentBestDressed, &pet2Parent, &pet2ParentCard})
    PetDestroyChildren(*parent);
  PetDestroyActor(spawnedPetAvatarPrimary.get());
  PetDestroyActor(spawnedPetAvatarSecondary.get());
  DestroyPet();
  spawnedPetAvatarPrimary = nullptr;
  spawnedPetAvatarSecondary = nullptr;
  spawnedPetMeshPrimary = nullptr;
  spawnedPetMeshSecondary = nullptr;
  // With the leaving pet destroyed too, the timer must go back to -1, or the next `SpawnPet` would
  // think an exit was still running.
  _petDestroyTimer = -1;
  // Turns left on the parents, such as the station's yaw, are cleared so that the next pet starts
  // facing forward.
  for (const auto* parent : {&petParent, &petParentCard, &pet2Parent, &pet2ParentCard}) PetResetRotation(*parent);
}
