/*
 * Runs a pet's burst as a chain of timed steps, from the burning fuse to the removal of the pet.
 * Setup stores the pet, owner and reward and lights the fuse; MUpdate moves the spark until Burst,
 * which either ends the sequence at once or has SpawnReward load a model. From there callbacks
 * carry control: model ready, spin, shrink, and for the local player a delay before the gift
 * popup. Both ends go through DestroyPetAndGiftAndSequence, which calls Finish to release camera,
 * flags and HUD. Each delayed callback tests its Ref first, since the objects may be gone by then.
 */
#include "world/events/PrizePal_ExplodeSequence.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/PrizePalBurst.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/VirtualCamera.h"
#include "engine/WidgetKit.h"
#include "model/ActorInfo.h"
#include "model/ItemInfo.h"
#include "model/PetInfo.h"
#include "model/PurchasedItemInfo.h"
#include "model/UserInfo.h"
#include "util/SharedUtils.h"
// The sequence plays on a prize-pal pet and its owner (actors sit above the world), tells the HUD
// who is opening one and hands the reward to the gift popup of the windows above.
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_PrizePal.h"
#include "actors/Avatar_Local.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/hud/UI_HUD.h"

// Lists the public fields only; the private run state is left out because Setup and the later
// steps fill it.
Engine::MemberTable PrizePal_ExplodeSequence::MakeMemberTable() {
  using T = PrizePal_ExplodeSequence;
  return Engine::MemberTableBuilder<T>("PrizePal_ExplodeSequence")
      .Field("camera", &T::camera)
      .Field("spark", &T::spark)
      .Field("groupExplode", &T::groupExplode)
      .Field("t", &T::t)
      .Field("startPoint", &T::startPoint)
      .Field("prizeUIScale", &T::prizeUIScale)
      .Field("speed", &T::speed)
      .Field("audioFuseLoop", &T::audioFuseLoop)
      .Field("audioExplode", &T::audioExplode)
      .Field("audioExplodeNetworkedPlayer", &T::audioExplodeNetworkedPlayer)
      .Field("texture", &T::texture)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PrizePal_ExplodeSequence);

// Copies the public fields only. The copy has no pet, owner or reward and stays idle until its own
// Setup call.
PrizePal_ExplodeSequence::PrizePal_ExplodeSequence(const PrizePal_ExplodeSequence& other)
    : ManagedBehaviour(other),
      camera(other.camera),
      spark(other.spark),
      groupExplode(other.groupExplode),
      t(other.t),
      startPoint(other.startPoint),
      prizeUIScale(other.prizeUIScale),
      speed(other.speed),
      audioFuseLoop(other.audioFuseLoop),
      audioExplode(other.audioExplode),
      audioExplodeNetworkedPlayer(other.audioExplodeNetworkedPlayer),
      texture(other.texture) {}

PrizePal_ExplodeSequence::~PrizePal_ExplodeSequence() = default;

namespace {
using OV::Waiters::WaitController;

// Gives null when the pet or its mesh is missing, so callers need only one check.
ActorBase* PetActor(const Actor_Pet_PrizePal* prizePal) {
  ActorMesh* mesh = prizePal ? prizePal->actorMesh() : nullptr;
  return mesh ? mesh->actorBase() : nullptr;
}

}  // namespace

// The point that the spark runs to, the camera looks at and the reward rises from; null when the
// pet or its mesh is gone, and callers then fall back to startPoint.
Engine::Transform* PrizePal_ExplodeSequence::PetMesh() const {
  ActorMesh* mesh = prizePal_ ? prizePal_->actorMesh() : nullptr;
  return mesh ? mesh->transform() : nullptr;
}

// Evaluated afresh at each step rather than stored. With the pet gone it is false, so the sequence
// then ends the way it does for another player's pet.
bool PrizePal_ExplodeSequence::IsLocal() const {
  const ActorBase* pet = PetActor(prizePal_.get());
  return pet && (pet->IsLocal() || pet->IsLocalPet());
}

// --- set-up ---

void PrizePal_ExplodeSequence::Setup(Actor_Pet_PrizePal* prizePal, ItemUseMessage& reply) {
  t = 0;
  exploded_ = false;
  petInvId_ = reply.UsedItemInvId;
  prizePal_ = prizePal;
  Engine::Transform* mesh = PetMesh();
  // The spark starts 0.3 above and 2 behind the mesh on the world axes; the pet's rotation plays
  // no part.
  startPoint = (mesh ? mesh->position() : Engine::Vector3{}) + kSparkOffset;
  if (Engine::Transform* s = spark.get()) {
    s->SetPosition(startPoint);
    s->gameObject()->SetActive(true);
  }
  // Drops the reward of an earlier run, so a reply with no data or unreadable data ends as a burst
  // without a reward instead of stopping the sequence.
  itemData_.reset();
  if (!reply.Data.AtEnd()) {
    try {
      itemData_ = reply.GetItemUseData<ItemUseMessage::PrizePalItemUseData>();
    } catch (const std::exception& error) {
      Dbg::LogError(std::string("#PrizePal# Unreadable prize-pal reward of pet ") + std::to_string(petInvId_) + ": " +
                    error.what());
    }
  }
  // SpawnReward dereferences the item without a check, so a reward that lacks one counts as no
  // reward.
  if (itemData_ && !itemData_->RedeemedItemInfo) itemData_.reset();
  ActorBase* pet = PetActor(prizePal);
  auto* petActor = dynamic_cast<Actor_Pet*>(pet);
  // The owner must be known before StartSequence, which hides that actor for the local player. It
  // stays null when the actor is not an Actor_Pet, and hiding and showing then do nothing.
  owner_ = petActor ? petActor->OwnerActor() : nullptr;
  StartSequence();
}

void PrizePal_ExplodeSequence::StartSequence() {
  // Stays true until Finish; MOnDestroy uses it to tell whether clean-up is still due.
  opening_ = true;
  if (prizePal_) prizePal_->opening = true;
  Engine::Transform* mesh = PetMesh();
  const bool local = IsLocal();
  if (Engine::VirtualCamera* cam = camera.get()) {
    if (mesh) {
      cam->transform()->SetPosition(mesh->position() + kCameraOffset);
      cam->transform()->LookAt(*mesh);
    }
    SetCameraLookAt(mesh);
    // Only the local player's view switches to the close-up; for others the camera is placed but
    // stays disabled.
    cam->SetEnabled(local);
    cam->transform()->SetParent(transform(), true);
  }
  if (ActorMesh* body = prizePal_ ? prizePal_->actorMesh() : nullptr) {
    // Makes sure the pet is visible while the fuse burns, using the mesh's own game object when
    // there is no separate mesh object.
    Engine::GameObject* shown = body->MeshObject();
    (shown ? shown : body->gameObject())->SetActive(true);
  }
  if (CoreAudioSource* fuse = audioFuseLoop.get()) {
    if (spark) fuse->transform()->SetPosition(spark->position());
    fuse->Play();
  }
  if (local) ToggleOwnerActor(false);
  Dbg::Log(std::string("#PrizePal# The fuse burns for pet ") + std::to_string(petInvId_) +
           (local ? ", the local player's" : ", another player's"));
}

// --- the fuse ---

void PrizePal_ExplodeSequence::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Idle before Setup and after the burst, so the burst happens once per Setup.
  if (!prizePal_ || exploded_) return;
  // t is the share of the path covered: at the default speed of 0.3 it reaches 1 after about 3.3
  // s.
  t += Engine::Time::deltaTime() * speed;
  Engine::Transform* mesh = PetMesh();
  // The end is read again each frame, so the spark still meets a pet that moves.
  const Engine::Vector3 end = mesh ? mesh->position() : startPoint;
  // A long frame can carry t past 1, for example from 0.95 to 1.1; the clamp stops the spark at
  // the pet.
  if (Engine::Transform* s = spark.get()) s->SetPosition(Engine::Vector3::Lerp(startPoint, end, std::clamp(t, 0.0f, 1.0f)));
  if (t >= 1) Burst();
}

void PrizePal_ExplodeSequence::Burst() {
  Engine::Vector3 at = startPoint;
  if (Engine::Transform* s = spark.get()) {
    // The spark's last position becomes the place of the explosion and its sound; without a spark,
    // both use the start point.
    at = s->position();
    s->gameObject()->SetActive(false);
  }
  if (Engine::GameObject* burst = groupExplode.get()) {
    burst->transform()->SetPosition(at);
    burst->SetActive(true);
  }
  // The body is only hidden here. The pet actor has to live on, because later steps read its
  // position, its locality and its record.
  if (ActorMesh* mesh = prizePal_ ? prizePal_->actorMesh() : nullptr)
    if (Engine::GameObject* body = mesh->MeshObject()) body->SetActive(false);
  SpawnReward();
  exploded_ = true;
  if (CoreAudioSource* fuse = audioFuseLoop.get()) fuse->Stop();
  const bool local = IsLocal();
  if (CoreAudioSource* bang = (local ? audioExplode : audioExplodeNetworkedPlayer).get())
    CoreAudioManager::PlaySoundAtPosition(bang, at);
  // Takes the used pet out of the owner's user info by inventory id, while the actor itself
  // remains until the end of the sequence.
  if (owner_ && owner_->userInfo) owner_->userInfo->RemovePet(petInvId_);
  Dbg::Log("#PrizePal# Pet " + std::to_string(petInvId_) + " bursts" + (itemData_ ? "" : " without a reward"));
  if (!itemData_) {
    // No reward to show: the owner comes back and the pet goes at once, without a gift popup.
    ToggleOwnerActor(true);
    DestroyPetAndGiftAndSequence(nullptr);
  }
}

// --- the reward ---

void PrizePal_ExplodeSequence::SpawnReward() {
  // Without a reward Burst itself ends the sequence, so nothing is created here.
  if (!itemData_) return;
  Engine::Transform* mesh = PetMesh();
  const Engine::Vector3 at = (mesh ? mesh->position() : startPoint) + kRewardOffset;
  // An empty holder that takes the model as a child; position, scale and spin are applied to the
  // holder, whatever model is loaded.
  Engine::GameObject* reward = Engine::GameObject::Create("Prize Pal Reward");
  reward->transform()->SetPosition(at);
  reward->transform()->SetLocalScale({prizeUIScale, prizeUIScale, prizeUIScale});
  reward_ = reward;
  // The parent of the icon is moved rather than the icon, which keeps its own offset within it.
  if (Engine::UITexture* icon = texture.get())
    if (Engine::Transform* holder = icon->transform()->parent()) holder->SetPosition(at);
  SetCameraLookAt(reward->transform());
  SharedUtils::ModelColors colors;
  const std::shared_ptr<InventoryItemInfo>& item = itemData_->RedeemedItemInfo;
  // Only items that carry colours supply their four ids.
  if (const auto* colored = dynamic_cast<const IColoredItemInfo*>(item.get()))
    colors = {colored->color1DefID(), colored->color2DefID(), colored->color3DefID(), colored->color4DefID()};
  else colors = {"", "", "", ""};
  GCR* gcr = GCR::instance();
  if (!gcr) return;
  Engine::Ref<PrizePal_ExplodeSequence> self(this);
  // Loading runs as a coroutine, and the spin starts from its callback, so the camera stays on the
  // holder until the model is ready. The casts give null for items that are not of that kind.
  gcr->StartCoroutine(SharedUtils::GetModel(reward, texture, item->def, colors, {}, std::dynamic_pointer_cast<ActorInfo>(item),
                                            std::dynamic_pointer_cast<PurchasedItemInfo>(item), false, [self] {
                                              if (self) self->OnRewardReady();
                                            }));
}

void PrizePal_ExplodeSequence::OnRewardReady() {
  Engine::GameObject* reward = reward_.get();
  // The holder may have been destroyed while the model loaded.
  if (!reward) return;
  if (Engine::UITexture* icon = texture.get(); icon && icon->texture) icon->MakePixelPerfect();
  // The first child is taken as the loaded model; clearing its offset and rotation makes it turn
  // about the holder's axis.
  if (reward->transform()->childCount() > 0) {
    Engine::Transform* model = reward->transform()->GetChild(0);
    model->SetLocalPosition({0, 0, 0});
    model->SetLocalRotation(Engine::Quaternion::identity());
  }
  // The close-up ends here, before the spin, so the local player sees the reward through the
  // normal view.
  if (Engine::VirtualCamera* cam = camera.get()) cam->SetEnabled(false);
  SetCameraLookAt(nullptr);
  Engine::Ref<Engine::Transform> kept(reward->transform());
  // One value runs from 0 to 720 degrees about the vertical axis, which is two turns in 2 s; the
  // easing is symmetric, so the first turn is complete after 1 s.
  Engine::TweenPtr spin = Engine::Tween::To([] { return Engine::TweenValue{{0, 0, 0, 0}}; },
                                            [kept](const Engine::TweenValue& v) {
                                              if (kept) kept->SetLocalEulerAngles({0, v.v[0], 0});
                                            },
                                            Engine::TweenValue{{kSpinDegrees, 0, 0, 0}}, 1, kSpinSeconds);
  spin->SetEase(Engine::Ease::InOutCubic).SetTarget(reward);
  Engine::Ref<PrizePal_ExplodeSequence> self(this);
  // Copied so that the shrink tween can start from the holder's scale without reaching into the
  // sequence, which may be gone by then.
  const float scale = prizeUIScale;
  spin->callbacks().onComplete = [self, kept, scale] {
    // The shrink needs only the holder; the sequence is tested later, when its own steps begin.
    if (!kept) return;
    Engine::TweenPtr shrink = Engine::Tween::To([scale] { return Engine::TweenValue{{scale, 0, 0, 0}}; },
                                                [kept](const Engine::TweenValue& v) {
                                                  if (kept) kept->SetLocalScale({v.v[0], v.v[0], v.v[0]});
                                                },
                                                Engine::TweenValue{{0, 0, 0, 0}}, 1, kShrinkSeconds);
    shrink->SetEase(Engine::Ease::InOutCubic).SetTarget(kept.get());
    shrink->callbacks().onComplete = [self] {
      if (!self) return;
      // The owner returns when the reward has vanished, 2.5 s after the spin began.
      self->ToggleOwnerActor(true);
      Engine::GameObject* gift = self->reward_.get();
      // For other players' pets there is no popup to wait for, so the sequence is removed at once.
      if (!self->IsLocal()) {
        self->DestroyPetAndGiftAndSequence(gift);
        return;
      }
      // ToggleOwnerActor restores scale and emission only; a mesh object that was switched off has
      // to be activated separately.
      if (ActorBase* owner = self->owner_.get())
        if (ActorMesh* ownerMesh = owner->gameObject()->GetComponent<ActorMesh>())
          if (Engine::GameObject* body = ownerMesh->MeshObject()) body->SetActive(true);
      WaitController::DoAfterWait(kGiftDelaySeconds, [self] {
        if (!self) return;
        // Held in a local pointer because the next call destroys the sequence that owns the reward
        // data; the popup opens only after the clean-up.
        std::shared_ptr<GiftInfo> giftRecord = self->itemData_ ? self->itemData_->Gift : nullptr;
        self->DestroyPetAndGiftAndSequence(self->reward_.get());
        if (giftRecord) UI_Popup_Gift::Open(giftRecord);
      });
    };
  };
}

// --- owner and camera ---

void PrizePal_ExplodeSequence::SetCameraLookAt(Engine::Transform* target) {
  if (Engine::VirtualCamera* cam = camera.get()) cam->lookAt = target;
}

// Hides by scaling to 0 instead of deactivating, so the actor stays active. Emission is switched
// as well, to stop its effects from giving away the hidden actor.
void PrizePal_ExplodeSequence::ToggleOwnerActor(bool show) {
  ActorBase* owner = owner_.get();
  if (!owner) return;
  const float s = show ? 1.0f : 0.0f;
  owner->transform()->SetLocalScale({s, s, s});
  // The effects are gathered on the first call and reused, so systems added to the owner later are
  // not switched. Refs let those destroyed meanwhile be skipped.
  if (!ownerEffectsFound_) {
    ownerEffectsFound_ = true;
    for (Engine::ParticleSystem* system : owner->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
      ownerEffects_.emplace_back(system);
  }
  for (const Engine::Ref<Engine::ParticleSystem>& system : ownerEffects_)
    if (system) system->emission().enabled = show;
}

// --- the end ---

void PrizePal_ExplodeSequence::DestroyPetAndGiftAndSequence(Engine::GameObject* reward) {
  // Has to come first: it reads the pet's record for the HUD and clears opening_, so that
  // MOnDestroy does not finish a second time.
  Finish();
  ActorBase* pet = PetActor(prizePal_.get());
  Avatar_Local* local = Avatar_Local::instance();
  // The local player's active pets are removed through the avatar that refers to them, with false
  // for the primary and true for the secondary; any other pet's game object is destroyed directly.
  if (pet && local && local->ActivePetPrimary.get() == pet) local->DestroyActivePet(false);
  else if (pet && local && local->ActivePetSecondary.get() == pet) local->DestroyActivePet(true);
  else if (pet) Engine::Object::Destroy(pet->gameObject());
  if (Engine::VirtualCamera* cam = camera.get()) Engine::Object::Destroy(cam->gameObject());
  if (reward) Engine::Object::Destroy(reward);
  Dbg::Log("#PrizePal# Pet " + std::to_string(petInvId_) + ", its reward and its sequence are removed");
  Engine::Object::Destroy(gameObject());
}

// Undoes what StartSequence switched on, without destroying anything. It also runs from
// MOnDestroy, when pet and owner may already be gone, so each link is tested.
void PrizePal_ExplodeSequence::Finish() {
  SetCameraLookAt(nullptr);
  if (Engine::VirtualCamera* cam = camera.get()) cam->SetEnabled(false);
  if (prizePal_) prizePal_->opening = false;
  ActorMesh* mesh = prizePal_ ? prizePal_->actorMesh() : nullptr;
  ActorBase* pet = mesh ? mesh->actorBase() : nullptr;
  const std::shared_ptr<PetInfo> record = pet ? pet->petInfo() : nullptr;
  if (!prizePal_ || !mesh || !pet || !record) {
    Dbg::Log("can't finish prize pal sequence brecause prize pal info is missing");
  } else if (UI_HUD* hud = UI_HUD::instance()) {
    // The pet's own user comes first, then the owner's; with neither, the HUD gets an empty name.
    const std::shared_ptr<UserInfo> user = pet->userInfo ? pet->userInfo : (owner_ ? owner_->userInfo : nullptr);
    hud->SetPrizePalOpening(false, user ? user->userName() : std::string());
  }
  opening_ = false;
  gameObject()->SetActive(false);
}

void PrizePal_ExplodeSequence::MOnDestroy() {
  // Covers a sequence destroyed midway, whose pet would otherwise stay marked as opening.
  if (opening_) Finish();
  ManagedBehaviour::MOnDestroy();
}

// The object must not be null, as it is used unchecked.
PrizePal_ExplodeSequence* PrizePalBurst::Find(Engine::GameObject* loaded) {
  return loaded->GetComponentInChildren<PrizePal_ExplodeSequence>(true);
}

// The sequence must not be null, so a result of Find has to be checked before it is passed here.
void PrizePalBurst::Start(PrizePal_ExplodeSequence* sequence, Actor_Pet_PrizePal* prizePal, ItemUseMessage& reply) {
  sequence->Setup(prizePal, reply);
}
