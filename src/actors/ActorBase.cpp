/*
 * Keeps an actor's body mesh, pets, overlay and mover in step with the ActorInfo record it shows.
 * UpdateAvatarInfo takes a record and starts UpdateAvatarInfoRoutine, which covers the old look
 * with a switch effect, rebuilds or refreshes the mesh, dresses it, loads the icons, then reveals
 * the actor and lets it move. The single-part refreshes change colours, eyes, pattern or clothes
 * without a rebuild, reading the look from CurrentModelInfo, which may be a pet's record in place
 * of the avatar's. The coroutines hold the actor by Ref and test it after waits, because it can be
 * destroyed while they sleep. Actions, emotes and rides are handed on to the mover, the overlay
 * and the ride helpers.
 */
#include "actors/ActorBase.h"

#include <algorithm>

#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/ActorMesh_ShaderOverride.h"
#include "actors/ActorOverlay.h"
#include "actors/ActorRides.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "actors/fx/FX_Colorize.h"
#include "content/BundleManager.h"
#include "content/cache/ObjectCacheManager.h"
#include "core/CorePlatformManager.h"
#include "core/DeviceQualityLevel.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/ColorDef.h"
#include "data/defs/ImageDef.h"
#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture2D.h"
#include "model/ClothingInfo.h"
#include "ui/framework/KVRTWindow.h"
#include "util/CoreTransformExtensions.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessorySetChartData.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/AvatarEyeChartData.h"
#include "data/charts/AvatarPatternChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "net/connection/RealServerManager.h"
#include "net/requests/AvatarUpdateNode.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/IHud.h"
// The avatar manager sits in the world layer below; the pets it creates come back as actors.
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"
#include "world/PlayerCamera.h"
#include "world/audio/SuitAudioPlayer.h"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

namespace {
// Standing time before an idle animation. IdleVariety restarts its timer between 0 and 2, so after
// the first one the next comes after 2 to 4 seconds of standing.
constexpr float kIdleSeconds = 4;
constexpr float kIdleMoveSpeed = 0.1f;
// A weighted draw: type 1 has three chances in eight, types 2 and 3 two each, type 4 one.
// IdleVariety draws an index with Range(0, 8), so the length and that bound must change together.
constexpr int kIdleTable[] = {1, 1, 1, 2, 2, 3, 3, 4};

// The movement states' names, hashed once: compared every frame as `AnimatorStateInfo::IsName` does.
const int kMovementStateHash = Engine::Animator::StringToHash("Movement");
const int kFlyingMovementStateHash = Engine::Animator::StringToHash("Flying Movement");
// A bare state name such as "Movement" matches by the short hash, and a name that includes the
// layer path matches by the full one.
bool IsState(const Engine::AnimatorStateInfo& state, int hash) {
  return hash == state.fullPathHash || hash == state.shortNameHash;
}
}  // namespace

// Bundle data finds its fields by these strings, so renaming one breaks the link to stored data.
// Settings the copy constructor carries but this table leaves out, such as hideAccessoriesOnLQ and
// usesAccessoryFX, are not bundle fields of this class.
Engine::MemberTable ActorBase::MakeMemberTable() {
  return Engine::MemberTableBuilder<ActorBase>("ActorBase")
      .Field("animatorBundleIDDefID", &ActorBase::animatorBundleIDDefID)
      .Field("navType", &ActorBase::navType)
      .Field("parentGroup", &ActorBase::parentGroup)
      .Field("loadAllAnimationGroups", &ActorBase::loadAllAnimationGroups)
      .Field("usesLoadingSpiral", &ActorBase::usesLoadingSpiral)
      .Field("usesActorUI", &ActorBase::usesActorUI)
      .Field("usesActorUINamebar", &ActorBase::usesActorUINamebar)
      .Field("preloadActorUI", &ActorBase::preloadActorUI)
      .Field("usesSpawnFX", &ActorBase::usesSpawnFX)
      .Field("usesPets", &ActorBase::usesPets)
      .Field("usesJiggle", &ActorBase::usesJiggle)
      .Field("useAccessories", &ActorBase::useAccessories)
      .Field("usesStatusEffects", &ActorBase::usesStatusEffects)
      .Field("fxSwitchBundleId", &ActorBase::fxSwitchBundleId)
      .Build();
}
// Plain actors (the preview stage's animals) come from bundles too.
KVRT_BUNDLE_COMPONENT(ActorBase);

ActorBase::ActorBase() {
  _shaderQuality.Set(AssetQualityLevel::High, false);
  _textureQuality.Set(AssetQualityLevel::High, false);
  _meshQuality.Set(AssetQualityLevel::High, false);
}

// A copy (an instance of a template) keeps the template values; the record, parts, pets and
// routines are its own.
ActorBase::ActorBase(const ActorBase& other)
    : ManagedBehaviour(other), animatorBundleIDDefID(other.animatorBundleIDDefID), roomIDAtCreation(other.roomIDAtCreation),
      navType(other.navType), parentGroup(other.parentGroup), loadAllAnimationGroups(other.loadAllAnimationGroups),
      usesLoadingSpiral(other.usesLoadingSpiral), usesActorUI(other.usesActorUI),
      usesActorUINamebar(other.usesActorUINamebar), preloadActorUI(other.preloadActorUI),
      usesSpawnFX(other.usesSpawnFX), usesPets(other.usesPets), usesPetLODs(other.usesPetLODs),
      usesMovementOffset(other.usesMovementOffset), usesAccessoryLODs(other.usesAccessoryLODs),
      usesAccessoryFX(other.usesAccessoryFX), usesJiggle(other.usesJiggle), useAccessories(other.useAccessories),
      hideAccessoriesOnLQ(other.hideAccessoriesOnLQ), usesChatNodeX(other.usesChatNodeX),
      usesStatusEffects(other.usesStatusEffects), fxSwitchBundleId(other.fxSwitchBundleId),
      _shaderQuality(other._shaderQuality), _textureQuality(other._textureQuality), _meshQuality(other._meshQuality) {}

void ActorBase::SetQualities(AssetQualityLevel level) {
  _shaderQuality.Set(level, true);
  _textureQuality.Set(level, true);
  _meshQuality.Set(level, true);
}

// The user changes only when the new record has an owner. A null or ownerless record leaves the
// earlier userInfo in place, so userInfo may belong to a record the actor no longer shows.
void ActorBase::setInfo(std::shared_ptr<ActorInfo> record) {
  info_ = std::move(record);
  if (info_)
    if (auto owner = info_->userInfo()) userInfo = owner;
}

// Null when there is no record and also when the record is a pet's, so other methods use it as the
// test for "this actor is an avatar".
std::shared_ptr<AvatarInfo> ActorBase::avatarInfo() const { return std::dynamic_pointer_cast<AvatarInfo>(info_); }
std::shared_ptr<PetInfo> ActorBase::petInfo() const { return std::dynamic_pointer_cast<PetInfo>(info_); }

// By the class record: a cast by the runtime compares class names on this hot path (overlays, movers).
bool ActorBase::IsLocal() const { return GetType().Is(Avatar_Local::StaticType()); }

// When the actor is played as its pet, its own body wears the pet's clothes, so that body is
// refreshed. Otherwise the clothes belong to the pets in the two slots, and either slot may be
// empty.
void ActorBase::OnPetClothingChangedList() {
  if (IsPlayAsYourPet()) {
    UpdateAccessoriesFromInfo();
    UpdateEffectStateFromInfo();
    return;
  }
  for (Actor_Pet* pet : {ActivePetPrimary.get(), ActivePetSecondary.get()}) {
    if (!pet) continue;
    pet->UpdateAccessoriesFromInfo();
    pet->UpdateEffectStateFromInfo();
  }
}

// Tests identity against the local avatar's two pet slots, so the answer is false before the local
// avatar exists and turns false as soon as DestroyActivePet empties the slot.
bool ActorBase::IsLocalPet() const {
  Avatar_Local* local = Avatar_Local::instance();
  return local && (local->ActivePetPrimary.get() == this || local->ActivePetSecondary.get() == this);
}

// Status effects and pet-party levels come with their owners; until then only the forced flag
// shows an actor as its pet.
bool ActorBase::IsPlayAsYourPet() { return false; }

// An actor whose own record is a pet is not swapped, even with _forceUsePet set: the swap is only
// for an avatar drawn with its pet's look.
bool ActorBase::UsePetModelInsteadOfAvatar() {
  if (!info_ || !usesPets) return false;
  auto def = info_->Def();
  if (!def || def->isPet()) return false;
  return IsPlayAsYourPet() || _forceUsePet;
}

// The record the body is drawn from, which can differ from info_. It can be null while the actor
// is shown as a pet and the user has no current pet record; UpdateAvatarInfoRoutine waits for that
// record frame by frame, and the single-part refreshes return or skip the work.
std::shared_ptr<ActorInfo> ActorBase::CurrentModelInfo() {
  if (UsePetModelInsteadOfAvatar()) return userInfo ? userInfo->CurrentPetInfoAnySlot() : nullptr;
  return info_;
}

// The look step is recorded only on a real change, and only for a hybrid flyer whose animator
// exists. The flag itself is stored in every case, since IdleVariety reads it for all kinds of
// animal.
void ActorBase::SetIsFlying(bool flying) {
  ActorMesh* body = Mesh();
  if (body && body->avatarDef() && body->avatarDef()->isHybridFlying() && body->MeshAnimator() && flying != _isFlying)
    body->lookSteps.push_back(flying ? "UseFlyAnims on" : "UseFlyAnims off");
  _isFlying = flying;
}

// Passing the same record again keeps the inventory id equal, so the rebuild does not count as a
// switch unless usesSpawnFX is set. With no record yet, the update only logs an error, though the
// flag is kept for later.
void ActorBase::ForceUsePet(bool usePet, bool update) {
  _forceUsePet = usePet;
  if (update) UpdateAvatarInfo(info_, nullptr, false);
}

// The component is looked up once and kept. A miss is not remembered, so a mesh added to the
// object later is found by the next call.
ActorMesh* ActorBase::Mesh() {
  if (!mesh && gameObject()) mesh = gameObject()->GetComponent<ActorMesh>();
  return mesh.get();
}

// The mover receives navType on the call that first finds it. Changing navType after that does not
// reach the mover through this method.
Actor_Mover_World* ActorBase::Mover() {
  if (!_mover && gameObject()) {
    _mover = gameObject()->GetComponent<Actor_Mover_World>();
    if (Actor_Mover_World* found = _mover.get()) found->SetNavType(navType);
  }
  return _mover.get();
}

// Null is a normal answer for actors with usesActorUI off, which is why the chat, emote and host
// methods test the overlay and quietly do nothing without it.
UI_Actor* ActorBase::ActorUI() {
  if (!usesActorUI || !gameObject()) return nullptr;
  return ActorOverlay::Of(*this, _actorUI);
}

UI_Actor_LoadingSpiral* ActorBase::ActorUILoadingSpiral() { return ActorOverlay::SpiralOf(*this, _actorUILoadingSpiral); }

void ActorBase::SetLoadingSpiralActive(bool active) {
  if (!usesLoadingSpiral) return;
  ActorOverlay::SetSpiralActive(_actorUILoadingSpiral, active);
}

// Made on first use as a child of the actor, at its origin. Having a node of its own lets
// EasePetNodes swing both pet places around the actor without turning the actor.
Transform* ActorBase::PetNodeParent() {
  if (!_petNodeParent) {
    GameObject* parent = GameObject::Create("PetNodeParent");
    parent->transform()->SetParent(transform(), false);
    parent->transform()->SetLocalPosition(Vector3::zero());
    _petNodeParent = parent->transform();
  }
  return _petNodeParent.get();
}

const std::array<Ref<Transform>, 2>& ActorBase::PetNodes() {
  // If either node is gone, both are made anew, so the pair stays consistent. They sit on opposite
  // sides of the parent, at z -1 and z 1, with a random x that makes the spacing differ between
  // actors.
  if (!_petNodes[0] || !_petNodes[1]) {
    Transform* parent = PetNodeParent();
    GameObject* primary = GameObject::Create("PetNode Primary");
    primary->transform()->SetParent(parent, false);
    primary->transform()->SetLocalPosition({Engine::Random::value(), 0, -1});
    GameObject* secondary = GameObject::Create("PetNode Secondary");
    secondary->transform()->SetParent(parent, false);
    secondary->transform()->SetLocalPosition({Engine::Random::value(), 0, 1});
    _petNodes = {Ref<Transform>(primary->transform()), Ref<Transform>(secondary->transform())};
  }
  return _petNodes;
}

bool ActorBase::DestroyActivePet(bool secondary) {
  Ref<Actor_Pet>& slot = secondary ? ActivePetSecondary : ActivePetPrimary;
  Actor_Pet* pet = slot.get();
  // The slot is emptied before the object is destroyed, so code that looks through the slot, such
  // as IsLocalPet, no longer finds a pet that is on its way out.
  slot = nullptr;
  if (!pet) return false;
  Engine::Object::Destroy(pet->gameObject());
  return true;
}

void ActorBase::UpdatePrimaryPetFromInfo() {
  if (userInfo)
    if (auto pet = userInfo->CurrentPetInfoPrimary()) UpdatePetFromInfo(pet, false);
}

void ActorBase::UpdateSecondaryPetFromInfo() {
  if (userInfo)
    if (auto pet = userInfo->CurrentPetInfoSecondary()) UpdatePetFromInfo(pet, true);
}

void ActorBase::UpdatePetFromInfo(const std::shared_ptr<PetInfo>& pet, bool secondary) {
  // While the HUD is opening a prize for this user, the method returns before the old pet is
  // destroyed, so the slot keeps what it had.
  if (const IHud* hud = IHud::instance(); hud && userInfo) {
    const auto& opening = hud->PrizePalsBeingOpened();
    if (std::find(opening.begin(), opening.end(), userInfo->userName()) != opening.end()) return;
  }
  // The old pet goes before the checks below, so a missing avatar record or a null pet leaves the
  // slot empty. Calling this with null is therefore a way to remove the pet.
  DestroyActivePet(secondary);
  auto owner = avatarInfo();
  if (!owner) {
    Dbg::LogError("Null avatar info", this);
    return;
  }
  if (!pet) return;
  Transform* node = PetNodes()[secondary ? 1 : 0].get();
  const Vector3 position = node ? node->position() : transform()->position();
  auto def = owner->Def();
  // The pet faces the opposite way to the animal's dais rotation, with some spread. Range leaves
  // out its upper bound for whole numbers, so a rotation of 30 gives a yaw from 185 to 234.
  const float yaw = (def ? def->uiDaisRotation : 0) + 180 + static_cast<float>(Engine::Random::Range(-25, 25));
  ActorBase* made = AvatarManager::CreateAvatarNow(IsLocal() ? "37167" : "27873", pet, position,
                                                   Quaternion::Euler({0, yaw, 0}), nullptr, nullptr);
  auto* created = dynamic_cast<Actor_Pet*>(made);
  if (!created) {
    Dbg::LogError("Failed to create pet", this);
    // An actor of another type cannot fill a pet slot. It is destroyed here because nothing else
    // would keep hold of it to remove it later.
    if (made) Engine::Object::Destroy(made->gameObject());
    return;
  }
  (secondary ? ActivePetSecondary : ActivePetPrimary) = created;
  if (Actor_Mover_World* mover = created->Mover()) mover->ResetGround();
  // The pet learns its owner only after it has been put in the slot, so an owner that looks at its
  // slots already finds it there.
  created->SetOwnerActor(this);
  created->gameObject()->SetName("(Pet of " + owner->LocalizedNameText() + ") " + pet->LocalizedNameText());
  // The key is the owner's user id as text, or "-1" when the actor has no user.
  created->RegisterForPerch(std::to_string(userInfo ? userInfo->sfsUserId() : -1));
}

void ActorBase::StartPlayAsPetBlink() {
  // At most one blink loop runs for an actor; a second call while it runs changes nothing. Without
  // a mesh or a pet look there are no pet eyes to blink.
  if (_playAsPetBlinkRoutine.IsRunning() || !UsePetModelInsteadOfAvatar() || !Mesh()) return;
  _playAsPetBlinkRoutine = StartCoroutine(PlayAsPetBlink(Ref<ActorBase>(this)));
}

void ActorBase::StopPlayAsPetBlink() {
  if (_playAsPetBlinkRoutine.IsRunning()) StopCoroutine(_playAsPetBlinkRoutine);
  _playAsPetBlinkRoutine = {};
}

// Loops for as long as the actor is drawn as a pet: wait, swap in the closed-eye mesh, hold it,
// swap the open eye back. The conditions are tested again after the long waits, since the look may
// have changed or the actor may be gone by then.
Engine::Routine ActorBase::PlayAsPetBlink(Ref<ActorBase> self) {
  while (self) {
    // Whole seconds with the upper bound left out, so the gap between blinks is 3, 4 or 5 seconds.
    co_yield Engine::WaitForSeconds{static_cast<float>(Engine::Random::Range(3, 6))};
    if (!self || !self->UsePetModelInsteadOfAvatar() || !self->Mesh()) break;
    auto model = std::dynamic_pointer_cast<PetInfo>(self->CurrentModelInfo());
    std::string closed = "Eye05";
    // The closed eye depends on the kind of animal: dinosaurs and fantasy pets use "Eye12", the
    // rest "Eye05". The record is read afresh for each blink, so a change of pet is picked up by
    // the next one.
    if (model) {
      auto def = model->Def();
      if (def && (def->isDino() || def->isFantasy)) closed = "Eye12";
    }
    self->Mesh()->SetEyeMesh(closed);
    co_yield self->Mesh()->LoadAndApplyEye();
    // The eyes stay closed for a quarter of a second, and then for as long as the sleep animation
    // is playing, so a sleeping pet does not open them.
    co_yield Engine::WaitForSeconds{0.25f};
    while (self && self->Mesh() && self->Mesh()->CurrentAnimationName() == "Action_Sleep") co_yield nullptr;
    if (!self || !self->UsePetModelInsteadOfAvatar() || !self->Mesh()) break;
    auto open = model ? AvatarEyeChartData::GetDefWithDefID(model->eyeDefID()) : nullptr;
    // Two fallbacks: an unknown eye id gives the chart's entry 2956, and if that is missing too,
    // the mesh name "Eye01", so that the pet is not left with its eyes closed.
    if (!open) open = AvatarEyeChartData::GetDefWithDefID("2956");
    self->Mesh()->SetEyeMesh(open ? open->bundleID : std::string("Eye01"));
    co_yield self->Mesh()->LoadAndApplyEye();
  }
  // The loop clears its own handle when it ends by itself. A loop stopped from outside does not
  // get here, so StopPlayAsPetBlink clears the handle as well.
  if (self) self->_playAsPetBlinkRoutine = {};
}

void ActorBase::SendActorBaseMessage(bool) {}

// --- single-part refreshes ---

namespace {

bool ActorValidId(const std::string& id) { return BaseDef::isValidDefID(id); }

}  // namespace

void ActorBase::UpdateColorsFromInfo() {
  ActorMesh* body = Mesh();
  auto model = CurrentModelInfo();
  if (!body || !model) return;
  // An id the chart does not know gives colour 2965, so one bad id does not leave the slot with
  // the colour of the previous look.
  auto colour = [](const std::string& id) {
    auto def = ColorChartData::GetDefWithDefID(id, false);
    return def ? def : ColorChartData::GetDefWithDefID("2965", false);
  };
  // The slot numbers are a fixed order: the two body colours, the pattern, then the two eye
  // colours. ActorBaseLookText prints the slots in the same order.
  body->SetBodyColor(0, colour(model->colorBody1DefID()));
  body->SetBodyColor(1, colour(model->colorBody2DefID()));
  body->SetBodyColor(2, colour(model->colorPatternDefID()));
  body->SetBodyColor(3, colour(model->colorEyeDefID()));
  body->SetBodyColor(4, colour(model->colorEye2DefID()));
}

void ActorBase::UpdateEyesFromInfo() {
  ActorMesh* body = Mesh();
  auto model = CurrentModelInfo();
  if (!body || !model) return;
  auto eye = AvatarEyeChartData::GetDefWithDefID(model->eyeDefID(), true);
  if (!eye) eye = AvatarEyeChartData::GetDefWithDefID("2956", false);
  if (eye) {
    // Pets change their eyes by swapping a mesh, avatars by swapping a texture and turning the
    // lashes on or off. The test is on the model record, so an avatar drawn as its pet takes the
    // mesh path.
    if (std::dynamic_pointer_cast<PetInfo>(model)) {
      body->SetEyeMesh(eye->bundleID);
    } else {
      body->SetEyeTexture(eye->bundleID);
      body->SetEyeLash(model->hasEyelashes());
    }
  }
  // The load is started on the shared runner and not waited for, so the new eye may appear after
  // this method has returned.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(body->LoadAndApplyEye());
}

void ActorBase::UpdateExtraOptionsFromInfo() {
  ActorMesh* body = Mesh();
  auto model = CurrentModelInfo();
  if (body && model) body->UpdateOptionalNodes(model->ExtraAvatarOptions());
}

void ActorBase::UpdatePatternFromInfo() {
  auto model = CurrentModelInfo();
  if (!model) return;
  // For a pet with three colours, a new pattern also sets the colours again.
  if (auto pet = petInfo())
    if (auto def = pet->Def(); def && def->has3Colors()) UpdateColorsFromInfo();
  // An unknown pattern id falls back to the animal's default pattern. If that is unknown as well,
  // the body keeps the pattern it has.
  auto pattern = AvatarPatternChartData::GetDefWithDefID(model->patternDefID(), true);
  if (!pattern)
    if (auto def = model->Def()) pattern = AvatarPatternChartData::GetDefWithDefID(def->defaultPatternDefID, true);
  ActorMesh* body = Mesh();
  if (!body || !pattern) return;
  body->SetBodyPatternTexture(pattern->bundleID);
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(body->LoadAndApplyBodyPatternTexture(TextureQuality()));
}

void ActorBase::UpdateEffectStateFromInfo() {
  ActorMesh* body = Mesh();
  if (!body) return;
  // The model record is asked first, so an avatar drawn as its pet shows the pet's effects. The
  // avatar branch also recolours the colour effects found below the actor.
  if (auto pet = std::dynamic_pointer_cast<PetInfo>(CurrentModelInfo())) {
    body->SetTierEffectsActive(pet->showingTierEffects);
  } else if (auto avatar = avatarInfo()) {
    body->SetTierEffectsActive(avatar->ShowingTierEffects());
    for (FX_Colorize* effect : CoreTransformExtensions::GetAllComponentsInChildren<FX_Colorize>(transform()))
      effect->SetColor();
  }
}

void ActorBase::UpdateAccessoriesFromInfo() {
  ActorMesh* body = Mesh();
  // During a build this does nothing. UpdateAvatarInfoRoutine deals with accessories after the
  // build, and the pass reads the clothes at that time, so a change made meanwhile is still picked
  // up.
  if (!body || !body->finishedBuilding()) return;
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateAccessoriesFromInfoRoutine());
}

// Covers the parts painted or switched on the body itself. Clothes are not included;
// UpdateAccessoriesFromInfo is the call for those.
void ActorBase::UpdateAppearanceFromInfo() {
  UpdateColorsFromInfo();
  UpdatePatternFromInfo();
  UpdateEyesFromInfo();
  UpdateEffectStateFromInfo();
  UpdateExtraOptionsFromInfo();
}

void ActorBase::ClearAllAccessories() {
  if (ActorMesh* body = Mesh()) body->ClearAccessories(ActorMeshAccessoryAttachPoint::all);
}

// --- the accessory pass ---

namespace {

// The development log's line for a finished accessory pass: the look the body shows.
std::string ActorBaseLookText(ActorBase& actor, ActorMesh& body) {
  std::string text = "#Actor# " + actor.gameObject()->name() + " shows " +
                     (body.avatarDef() ? body.avatarDef()->defName : std::string("no animal"));
  // The rebuild clears the eye mesh id for avatars, so a mesh id that is set points to a pet's
  // eye, and otherwise the texture is the one to report.
  text += ", eye " + (body.EyeMeshID().empty() ? body.EyeTextureBundleID() : body.EyeMeshID());
  text += ", pattern " + body.PatternTextureBundleID() + ", colours";
  for (int slot = 0; slot < 5; ++slot) {
    const std::string id = body.GetBodyColorDefID(slot);
    text += " " + (id.empty() ? std::string("-") : id);
  }
  text += ", wearing";
  const auto worn = body.GetAllAttachedAccessories();
  if (worn.empty()) text += " nothing";
  for (const auto& record : worn) text += " " + (record && record->def ? record->def->defName : std::string("?"));
  return text;
}

}  // namespace

Engine::Routine ActorBase::UpdateAccessoriesFromInfoRoutine() { return AccessoryPassQueue(Ref<ActorBase>(this)); }

// Lets one accessory pass run at a time for an actor. A pass first strips the body and then waits
// between attachments, so two overlapping passes would strip or double each other's clothes.
Engine::Routine ActorBase::AccessoryPassQueue(Ref<ActorBase> self) {
  while (self && self->_updateAccessoriesFromInfoRoutine.IsRunning()) co_yield nullptr;
  GCR* runner = GCR::instance();
  if (!self || !runner) co_return;
  // There is no wait between the test above and this assignment. If two passes were waiting, the
  // first to wake takes the handle and the second sees it running and waits on.
  self->_updateAccessoriesFromInfoRoutine = runner->StartCoroutine(AccessoryPass(self));
  co_yield self->_updateAccessoriesFromInfoRoutine;
}

// Strips the body, then puts the list on again one item at a time. The mesh gets a Ref of its own,
// because the actor and its mesh are tested separately after the waits.
Engine::Routine ActorBase::AccessoryPass(Ref<ActorBase> self) {
  ActorMesh* body = self ? self->Mesh() : nullptr;
  if (!body) co_return;
  Ref<ActorMesh> mesh(body);
  const bool skip = !self->useAccessories ||
                    (self->hideAccessoriesOnLQ && CorePlatformManager::DeviceQuality() < DeviceQualityLevel::Medium);
  // Lowered before the clothes come off and raised only at the end, so code that reads the flag
  // does not take a half-dressed body for a finished one.
  mesh->finishedBuildingAccessories = false;
  mesh->ClearAccessories(ActorMeshAccessoryAttachPoint::all);
  if (!skip) {
    std::vector<std::shared_ptr<ClothingInfo>> list;
    // An override replaces the record's list completely. An override that is present but empty
    // leaves the actor with nothing on, which differs from having no override at all.
    if (self->overrideAccessories) {
      list = *self->overrideAccessories;
    } else if (auto model = self->CurrentModelInfo()) {
      list = model->GetEquippedAccessories();
    }
    for (const auto& clothing : list) {
      // Entries without a definition, or with one that is not an avatar accessory, are passed
      // over, and the rest of the list is still attached.
      if (!clothing || !std::dynamic_pointer_cast<AvatarAccessoryDef>(clothing->def)) continue;
      GCR* runner = GCR::instance();
      if (!runner || !mesh) break;
      Engine::Coroutine attach = runner->StartCoroutine(mesh->AttachAccessoryWithInfo(clothing, nullptr, false));
      // Waiting for the attachment before starting the next keeps the list order and gives the
      // test below its reason: actor or mesh may vanish during the load.
      co_yield attach;
      if (!self || !mesh) co_return;
    }
  } else {
    co_yield nullptr;
  }
  if (!mesh) co_return;
  mesh->UpdateAttachedAccessoriesForCurrentMesh();
  // Means that the pass is over, not that something is worn. It is raised as well when accessories
  // are switched off or the list is empty.
  mesh->finishedBuildingAccessories = true;
  if (self) DBG_LOG(ActorBaseLookText(*self, *mesh));
}

// --- the look rebuild ---

void ActorBase::UpdateAvatarInfo(std::shared_ptr<ActorInfo> record, std::function<void(ActorBase*)> finished,
                                 bool forceFullLoad) {
  // Refused before anything changes, so the present look and record stay as they are.
  if (!record) {
    Dbg::LogError("UpdateAvatarInfo called with null info", this);
    return;
  }
  // The mover leaves its normal state here and returns to MoveInWorld only near the end of
  // UpdateAvatarInfoRoutine, so the actor does not walk about while its body is being exchanged.
  if (Actor_Mover_World* mover = Mover()) mover->SetState(ActorMoverState::Initializing);
  if (ActorMesh* body = Mesh())
    if (body->CurrentAnimationName() != "Movement") body->PlayAnim("Movement", false);
  bool changed = false;
  if (info_) {
    // The inventory id decides whether this is another animal or a refresh of the same one. The
    // first record an actor gets is not a change, so it appears with the switch effect only if
    // usesSpawnFX is set.
    if (record->invId != info_->invId) {
      if (Actor_Mover_World* mover = Mover()) mover->SetState(ActorMoverState::Switch);
      changed = true;
    }
    // Must come before setInfo, while info_ still points to the old record. The routine registers
    // the actor again, so giving the same record twice does not leave it registered twice.
    info_->UnregisterActor(this);
  }
  setInfo(record);
  // The record is stored even when its definition id is not valid; only the rebuild is left out.
  if (!ActorValidId(record->defID())) return;
  GCR* runner = GCR::instance();
  if (!runner) return;
  _updateAvatarInfoRoutine = runner->StartCoroutine(
      UpdateAvatarInfoRoutine(Ref<ActorBase>(this), usesSpawnFX || changed, std::move(finished), forceFullLoad));
}

Engine::Routine ActorBase::UpdateAvatarInfoRoutine(Ref<ActorBase> self, bool isSwitch,
                                                   std::function<void(ActorBase*)> finished, bool forceFullLoad) {
  // Tested again after the early waits. The actor, its record and its mesh can disappear
  // independently, and the steps that follow use all three.
  auto missing = [&self] { return !self || !self->info_ || !self->Mesh(); };
  if (missing()) {
    Dbg::Report("Skipping NULL");
    co_return;
  }
  // The blink loop swaps eye meshes on its own schedule and would disturb the eyes set below. It
  // is started again at the end if the actor is still drawn as a pet.
  self->StopPlayAsPetBlink();
  self->info_->RegisterActor(self.get());
  KVRTWindow* blocker = KVRTWindowManager::GetWindow("UI_Window_InputBlocker");
  // Kept as a Ref because the window may be destroyed during the long waits before it is closed at
  // the end.
  Ref<KVRTWindow> inputBlocker(blocker);
  if (isSwitch && self->IsLocal() && blocker && !blocker->IsOpen() && !blocker->IsOpening()) blocker->Open(true);
  // Only an avatar record touches the pets. Both slots are emptied first, so an avatar that is now
  // drawn as its pet has no pets walking beside it; otherwise the pets are made anew.
  if (self->avatarInfo()) {
    self->DestroyActivePet(false);
    self->DestroyActivePet(true);
    if (!self->UsePetModelInsteadOfAvatar() && self->usesPets && self->userInfo) {
      self->UpdatePrimaryPetFromInfo();
      self->UpdateSecondaryPetFromInfo();
    }
  }
  // Turns off both halves of the switch effect, the shrinking here and the reveal at the end,
  // while that window exists.
  const bool skipSwitchFX = KVRTWindowManager::GetWindow("UI_Window_RolePlayingDen") != nullptr;
  auto fadeTest = [&self] {
    ActorMesh* body = self->Mesh();
    return body && body->shouldFadeActor();
  };
  // Returns once the old body has shrunk almost to nothing, so the exchange below is not seen.
  // Actors that fade instead of shrinking go without it.
  if (isSwitch && !self->fxSwitchBundleId.empty() && !fadeTest() && !skipSwitchFX)
    co_yield self->StartSwitchFX(false, false);
  if (missing()) {
    Dbg::Report("Skipping NULL");
    co_return;
  }
  // An actor drawn as a pet may have to wait for the user's pet record. Polling once a frame also
  // notices when the actor goes away in the meantime.
  while (!self->CurrentModelInfo()) {
    co_yield nullptr;
    if (missing()) {
      Dbg::Report("Skipping NULL");
      co_return;
    }
  }
  auto model = self->CurrentModelInfo();
  std::shared_ptr<AvatarDef> def = model->Def();
  // A level can force an animal on the actor, with an avatar reference going before a pet
  // reference. Only the definition is replaced; the colours, eyes and pattern are still asked from
  // the actor's own record. An unknown forced id leaves the actor's own animal.
  if (LevelDef* level = RoomManager::currentLevelDef.get()) {
    if (ActorValidId(level->forcedAvatarRef())) {
      if (auto forced = AvatarChartData::GetDefWithDefID(level->forcedAvatarRef(), false)) def = forced;
    } else if (ActorValidId(level->forcedPetRef())) {
      if (auto forced = PetChartData::GetDefWithDefID(level->forcedPetRef(), false)) def = forced;
    }
  }
  ActorMesh* body = self->Mesh();
  if (!body) {
    Dbg::Report("Mesh is NULL!");
    co_return;
  }
  if (self->IsLocal() && !Avatar_Local::instance()) co_yield nullptr;
  if (missing()) co_return;
  body = self->Mesh();
  const bool shaderOverride =
      !body->IsPet() && !CoreTransformExtensions::GetAllComponentsInChildren<ActorMesh_ShaderOverride>(body->transform()).empty();
  // Another animal on the body, a forced load or a fantasy animal needs the whole mesh built
  // again. A body already holding this animal can keep its mesh and reload only its painted parts.
  const bool fullBuild = (def && body->AvatarDefID() != def->defID) || forceFullLoad || (def && def->isFantasy);
  // False when the level forces a different animal. The record's pattern was chosen for its own
  // animal, so on the forced one the pattern is replaced by 1990, and a pet's eye by 2956.
  const bool sameDef = def && model->defID() == def->defID;
  // Pattern.
  auto pattern = model->patternDefID().empty()
                     ? (model->Def() ? AvatarPatternChartData::GetDefWithDefID(model->Def()->defaultPatternDefID, false)
                                     : nullptr)
                     : AvatarPatternChartData::GetDefWithDefID(model->patternDefID(), false);
  if (!sameDef) pattern = nullptr;
  if (!pattern) pattern = AvatarPatternChartData::GetDefWithDefID("1990", false);
  if (!pattern) {
    if (body->avatarDef()) Dbg::Report("AvatarPatternDef (1990) is NULL for avatar: " + body->avatarDef()->defName);
  } else {
    body->SetBodyPatternTexture(pattern->bundleID);
  }
  // Eyes.
  if (std::dynamic_pointer_cast<PetInfo>(model) || (def && def->isPet())) {
    auto eye = AvatarEyeChartData::GetDefWithDefID(model->eyeDefID(), true);
    if (!sameDef) eye = nullptr;
    if (!eye) eye = AvatarEyeChartData::GetDefWithDefID("2956", false);
    if (eye) body->SetEyeMesh(eye->bundleID);
  } else {
    // An eye id of "-1" counts as no choice and goes straight to the fallback, without a chart
    // lookup.
    auto eye = model->eyeDefID() == "-1" ? nullptr : AvatarEyeChartData::GetDefWithDefID(model->eyeDefID(), true);
    if (!eye) eye = AvatarEyeChartData::GetDefWithDefID("2956", false);
    if (!eye) {
      if (body->avatarDef()) Dbg::Report("AvatarEyeDef (2956) is NULL for avatar: " + body->avatarDef()->defName);
    } else {
      body->SetEyeTexture(eye->bundleID);
    }
    body->SetEyeLash(model->hasEyelashes());
    // Clears a mesh id left over from a time when this body was drawn as a pet, so the avatar's
    // eye is known by its texture alone.
    body->SetEyeMesh(std::string());
  }
  body->UpdateOptionalNodes(model->ExtraAvatarOptions());
  self->Reset();
  // Build.
  Ref<ActorMesh> mesh(body);
  // The long path clears and builds the body under the loading spiral; the other one below keeps
  // the mesh. An unfinished body takes the long path too, since a reload would have nothing
  // complete to work on.
  if (shaderOverride || fullBuild || !body->finishedBuilding()) {
    // The definition is set before the build starts. It is also what AvatarDefID is compared with
    // at the next update, to see whether another full build is needed.
    body->SetAvatarDef(def);
    body->ClearAll();
    self->SetLoadingSpiralActive(true);
    co_yield body->StartBuild(self->TextureQuality(), self->ShaderQuality());
    // Taken down before the result of the build is looked at, so a build that did not finish does
    // not leave the spiral turning.
    if (self) self->SetLoadingSpiralActive(false);
    if (!mesh || !mesh->finishedBuilding()) co_return;
  } else {
    co_yield body->LoadAndApplyEye();
    if (!mesh) {
      Dbg::Report("Error: Mesh is NULL!");
      co_return;
    }
    co_yield mesh->LoadAndApplyTierEffects();
    if (!mesh) {
      Dbg::Report("Error: Mesh is NULL!");
      co_return;
    }
    co_yield mesh->LoadAndApplyBodyPatternTexture(self ? self->TextureQuality() : AssetQualityLevel::Low);
  }
  if (!self) {
    Dbg::LogError("this is null");
    co_return;
  }
  if (Actor_Mover_World* mover = self->Mover()) mover->ResetGround();
  if (!mesh) {
    Dbg::Report("Error: Mesh is NULL!");
    co_return;
  }
  self->UpdateColorsFromInfo();
  // Accessories.
  if (!(self->hideAccessoriesOnLQ && CorePlatformManager::DeviceQuality() < DeviceQualityLevel::Medium)) {
    // Other players' avatars join the manager's queue and this routine goes on at once, so they
    // can be revealed before their clothes are on. The local avatar, pets and plain actors are
    // waited for and appear dressed.
    if (dynamic_cast<Avatar_Network*>(self.get())) AvatarManager::QueueAccessoryInfoUpdateWithAvatarObject(self->gameObject());
    else co_yield self->UpdateAccessoriesFromInfoRoutine();
  } else {
    // No pass runs on a low-quality device with this setting, so the flag is raised by hand;
    // otherwise code that waits for the accessories would go on waiting.
    mesh->finishedBuildingAccessories = true;
  }
  if (!self) co_return;
  if (Actor_Mover_World* mover = self->Mover()) mover->ResetGround();
  if (!mesh) {
    Dbg::Report("Error: Actor is NULL!");
    co_return;
  }
  mesh->SetShaderQuality(self->ShaderQuality());
  co_yield LoadIcons(self, def);
  if (!self) co_return;
  if (!mesh) {
    Dbg::Report("Error: Mesh is NULL!");
    co_return;
  }
  if (!mesh->avatarDef()) {
    Dbg::Report("Error: Mesh.AvatarDef is NULL!");
    co_return;
  }
  if (!self->AvatarIcon)
    Dbg::LogError("Avatar Icon not setup for " + mesh->avatarDef()->defName + " id: " + (def ? def->iconDefID : std::string()));
  if (!self->info_) Dbg::LogError("info is NULL");
  // Appearing.
  if (isSwitch && !skipSwitchFX && !self->fxSwitchBundleId.empty() && !mesh->shouldFadeActor()) {
    co_yield self->WaitForSwitchFX();
    if (!self || !mesh) co_return;
  }
  // Movement is given back after the reveal, so the actor does not walk while it is still tiny.
  if (Actor_Mover_World* mover = self->Mover()) mover->SetState(ActorMoverState::MoveInWorld);
  if (isSwitch && self->IsLocal() && inputBlocker) KVRTWindowManager::CloseWindow("UI_Window_InputBlocker", false, true);
  // Counts the rebuilds that came through to this point; those that returned early are not in it.
  ++self->lookRebuilds;
  self->Init();
  if (self->UsePetModelInsteadOfAvatar()) self->StartPlayAsPetBlink();
  else self->StopPlayAsPetBlink();
  self->InitFlight();
  mesh->AttachBundleID();
  // The early returns above skip this call, so a caller cannot count on being told when the actor
  // or its mesh disappears halfway, or when the build does not finish.
  if (finished) finished(self.get());
}

Engine::Routine ActorBase::LoadIcons(Ref<ActorBase> self, std::shared_ptr<AvatarDef> def) {
  if (!self) co_return;
  // Cleared before the load, so the previous animal's icon is not shown for the new one and the
  // rebuild can tell that no icon arrived.
  self->AvatarIcon = nullptr;
  ObjectCacheManager* cache = ObjectCacheManager::instance();
  auto image = def ? ImageChartData::GetDefWithDefID(def->iconDefID, true) : nullptr;
  if (image && cache) {
    const std::string id = image->fullBundleID;
    Engine::Routine load = cache->GetCachedObject<Engine::Texture2D>(
        id, self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::UI,
        [self, id](Engine::Texture2D* texture) {
          // The callback may come after the actor has been destroyed. Texture and id are stored
          // together, so the next load hands the cache the id of the icon last delivered.
          if (!self) return;
          self->AvatarIcon = texture;
          self->_priorIconId = id;
        },
        AssetQualityLevel::None, self->_priorIconId);
    co_yield std::move(load);
    if (!self) co_return;
  } else if (!image && self->Mesh() && self->Mesh()->avatarDef()) {
    Dbg::LogError("Avatar Icon not setup for " + self->Mesh()->avatarDef()->defName +
                  " id: " + (def ? def->iconDefID : std::string()));
  }
  // Pets have no action icon, so for them the routine ends before the action icon is cleared or
  // loaded.
  if (!def || def->isPet()) co_return;
  self->AvatarActionIcon = nullptr;
  auto action = ImageChartData::GetDefWithDefID(def->iconActionDefID, false);
  if (!action || !cache || !self->gameObject()) co_return;
  const std::string id = action->fullBundleID;
  Engine::Routine load = cache->GetCachedObject<Engine::Texture2D>(
      id, self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::UI,
      [self, id](Engine::Texture2D* texture) {
        if (!self) return;
        self->AvatarActionIcon = texture;
        self->_priorActionIconId = id;
      },
      AssetQualityLevel::None, self->_priorActionIconId);
  co_yield std::move(load);
}

// --- the switch effect ---

Engine::Routine ActorBase::StartSwitchFX(bool effectOnly, bool startAtScaleZero) {
  return SwitchFXRoutine(Ref<ActorBase>(this), effectOnly, startAtScaleZero);
}

// Spawns the switch effect on the actor and, unless effectOnly is set, shrinks and brightens the
// body until it can be exchanged unseen. The full form lasts about 0.8 seconds after the asset has
// loaded: 0.3 of waiting and 0.5 of shrinking.
Engine::Routine ActorBase::SwitchFXRoutine(Ref<ActorBase> self, bool effectOnly, bool startAtScaleZero) {
  if (!self || self->fxSwitchBundleId.empty()) co_return;
  auto bundleDef = BundleIDChartData::GetDefWithDefID(self->fxSwitchBundleId, true);
  if (!bundleDef) co_return;
  // The holder is shared with the load callback, so the callback has somewhere valid to write
  // whichever of the two ends first.
  auto loaded = std::make_shared<Ref<GameObject>>();
  if (BundleManager* bundles = BundleManager::instance()) {
    Engine::Routine load = bundles->LoadBundledAsset<GameObject>(
        bundleDef->path, [loaded](GameObject* object) { *loaded = object; }, BundleLoadType::LoadAsset,
        BundleQueue::UI, AssetQualityLevel::None);
    co_yield std::move(load);
  }
  if (!loaded->get()) {
    Dbg::LogError("Could not spawn fx: " + bundleDef->path);
    co_return;
  }
  if (!self) {
    Dbg::LogError("ActorBase has been destroyed when attempting to spawn switch Fx");
    co_return;
  }
  ActorMesh* body = self->Mesh();
  Transform* offset = body ? body->OffsetBase() : nullptr;
  GameObject* effect = GameObject::Instantiate(*loaded->get());
  effect->transform()->SetPosition(offset ? offset->position() : self->transform()->position());
  effect->transform()->SetRotation(Quaternion::identity());
  // The effect is placed in world space first and then attached with its world position kept, so
  // it begins at the body and follows it from there.
  effect->transform()->SetParent(body ? body->transform() : self->transform(), true);
  CoreTransformExtensions::SetLayer(effect->transform(), self->gameObject()->layer());
  auto* particles = effect->GetComponentInChildren<Engine::ParticleSystem>(true);
  // WaitForSwitchFX reads the clock of this particle system to decide when the new body may
  // appear.
  self->_fxSwitchParticleObject = particles;
  // The effect removes itself after the length of its particles. Without a particle system the
  // delay is zero and it goes at once.
  Engine::Object::Destroy(effect, particles ? particles->main().duration : 0.0f);
  // Gives the effect time to cover the body before its size changes.
  co_yield Engine::WaitForSeconds{0.3f};
  if (!self) co_return;
  body = self->Mesh();
  if (!body) co_return;
  Ref<Transform> base(body->OffsetBase());
  // Used when the actor should grow out of nothing: the body is made small in one step, and the
  // loop below then changes only its light.
  if (startAtScaleZero) base->SetLocalScale(Vector3::one() * 0.01f);
  if (effectOnly) co_return;
  for (float t = 0;;) {
    if (!self || !base) co_return;
    // Blends from the present scale, not from the starting one, so the steps add up and the body
    // shrinks faster than in a straight line. At t 0.25 the weight is 0.5, which takes away half
    // of what is left in that frame.
    if (!startAtScaleZero)
      base->SetLocalScale(Vector3::Lerp(base->localScale(), Vector3::one() * 0.01f, std::min(1.0f, 2 * t)));
    // The added light reaches full white after 0.2 seconds, well before the shrinking ends: at t
    // 0.1 it is 0.5.
    const float grey = std::min(1.0f, t / 0.2f);
    if (ActorMesh* m = self->Mesh()) m->SetAdditiveLightColor(Engine::Color{grey, grey, grey, 1});
    co_yield nullptr;
    t += Engine::Time::deltaTime();
    if (t > 0.5f) break;
  }
}

Engine::Routine ActorBase::WaitForSwitchFX() { return WaitForSwitchFXRoutine(Ref<ActorBase>(this)); }

Engine::Routine ActorBase::WaitForSwitchFXRoutine(Ref<ActorBase> self) {
  auto pets = [&self] { return std::array<Actor_Pet*, 2>{self->ActivePetPrimary.get(), self->ActivePetSecondary.get()}; };
  // Holds the reveal until the effect has played for 2.8 seconds or is gone. The pets are hidden
  // again in each frame of the wait, so a pet whose mesh appears during it is hidden too.
  while (self && self->_fxSwitchParticleObject && self->_fxSwitchParticleObject->time() <= 2.8f) {
    for (Actor_Pet* pet : pets())
      if (pet && pet->Mesh() && pet->Mesh()->baseTransform()) pet->Mesh()->baseTransform()->gameObject()->SetActive(false);
    co_yield nullptr;
  }
  if (!self) co_return;
  for (Actor_Pet* pet : pets())
    if (pet && pet->Mesh() && pet->Mesh()->baseTransform()) pet->Mesh()->baseTransform()->gameObject()->SetActive(true);
  ActorMesh* body = self->Mesh();
  if (!body) co_return;
  Ref<Transform> base(body->OffsetBase());
  // The reverse of the shrinking: the scale weight reaches 1 after half a second, while the added
  // light fades over a full second. At t 0.25 the light is 0.75 and the scale weight 0.5.
  for (float t = 0;;) {
    if (!self || !base) co_return;
    base->SetLocalScale(Vector3::Lerp(base->localScale(), Vector3::one(), std::min(1.0f, 2 * t)));
    const float grey = 1 - std::min(1.0f, t);
    if (ActorMesh* m = self->Mesh()) m->SetAdditiveLightColor(Engine::Color{grey, grey, grey, 1});
    co_yield nullptr;
    t += Engine::Time::deltaTime();
    if (t > 1.0f) break;
  }
}

// --- managed calls ---

void ActorBase::MStart() {
  ManagedBehaviour::MStart();
  // Asking for the overlay here is what preloads it; otherwise the first request comes with the
  // first chat, emote or host sign.
  if (usesActorUI && preloadActorUI) ActorUI();
  SendActorBaseMessage(true);
}

void ActorBase::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // The record was given a plain pointer to this actor and may live longer than it, so it has to
  // be told before the actor is gone.
  if (info_) info_->UnregisterActor(this);
  DestroyActivePet(false);
  DestroyActivePet(true);
  if (usesActorUI) ActorOverlay::Destroy(_actorUI);
  SendActorBaseMessage(false);
}

void ActorBase::MUpdate() {
  ManagedBehaviour::MUpdate();
  ActorMesh* body = Mesh();
  // A body still being built gets no idle animations, no pet easing and no room check; these start
  // again once it is finished.
  if (body && !body->finishedBuilding()) return;
  // Only actors that were given a room at creation are tested. One left over from another room
  // removes itself here, and the return keeps the rest of the update from running on it.
  if (roomIDAtCreation && *roomIDAtCreation != RealServerManager::RoomId) {
    Dbg::LogError("Cleaning up actor that doesn't belong in this room: " + gameObject()->name(), this);
    Engine::Object::Destroy(gameObject());
    return;
  }
  const float dt = Engine::Time::deltaTime();
  IdleVariety(dt);
  EasePetNodes(dt);
  // A tap skips the rest of the local player's ride where the slide allows it.
  if (InteractiveSlide* slide = ActorRides::Slide(_currentSlide);
      slide && IsLocal() && ActorRides::SlideSkippable(slide) &&
      (Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButtonUp(0)))
    ActorRides::SkipSlide(slide);
}

// Plays a random idle animation when the actor has been standing for a while. The tests leave out
// low mesh quality, a missing or disabled animator, flyers unless FlyIdleEnabled is set, and any
// animator state other than the two movement states, so a running action is not cut off.
void ActorBase::IdleVariety(float deltaTime) {
  ActorMesh* body = Mesh();
  if (!body || MeshQuality() <= AssetQualityLevel::Low) return;
  Engine::Animator* animator = body->MeshAnimator();
  if (!animator || !animator->enabled()) return;
  if (_isFlying && !FlyIdleEnabled) return;
  const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  if (!IsState(state, kMovementStateHash) && !IsState(state, kFlyingMovementStateHash)) return;
  if (!(animator->GetFloat("MoveSpeed") < kIdleMoveSpeed)) return;
  // Only frames that pass the tests above are counted, so walking pauses the timer and does not
  // reset it: 3 seconds of standing, a walk and 1 more second reach the 4 seconds.
  _idleTimer += deltaTime;
  if (_idleTimer < kIdleSeconds) return;
  _idleTimer = Engine::Random::Range(0.0f, 2.0f);
  _idleType = static_cast<float>(kIdleTable[Engine::Random::Range(0, 8)]);
  // The drawn type becomes part of the animation name: type 2 plays "World_Idle02".
  body->PlayAnim("World_Idle0" + std::to_string(static_cast<int>(_idleType)), false);
}

void ActorBase::EasePetNodes(float deltaTime) {
  Transform* parent = _petNodeParent.get();
  if (!parent) return;
  const float yaw = parent->eulerAngles().y;
  // Keeps the pet places out of the arc around yaw 0. A world yaw of 300 is sent to 275 and one of
  // 30 to 85, while 200 is left as it is and keeps the earlier target.
  if (yaw > 285 || yaw < 75) {
    const Quaternion previous = parent->localRotation();
    // The limit is a world angle but the easing works on the local one. Setting the world
    // rotation, reading the local angle back and restoring the old rotation lets the transform do
    // the conversion without a visible jump.
    parent->SetRotation(Quaternion::Euler({0, yaw > 275 ? 275.0f : 85.0f, 0}));
    petNodeRotDest = parent->localEulerAngles().y;
    parent->SetLocalRotation(previous);
  }
  // Covers a share of the remaining turn in each frame, so the pets swing fast at first and settle
  // slowly: a frame of 0.02 seconds closes 4 percent of the gap.
  parent->SetLocalRotation(Quaternion::Lerp(parent->localRotation(), Quaternion::Euler({0, petNodeRotDest, 0}), 2 * deltaTime));
}

// --- actions, chat, emotes, rides ---

void ActorBase::RemoveActionCanceler(const void* owner) {
  // Cancelers registered without an owner would all match null, so a null owner removes nothing.
  if (!owner) return;
  std::erase_if(_actionCancelers, [owner](const ActionCanceler& c) { return c.owner == owner; });
}

void ActorBase::Action(const std::shared_ptr<AvatarActionDef>& def, std::optional<Vector3> position,
                       std::optional<Quaternion> rotation) {
  if (!def) return;
  // The first canceler whose test says yes drops the action without a message. Entries without a
  // test are ignored.
  for (const ActionCanceler& canceler : _actionCancelers)
    if (canceler.test && canceler.test()) return;
  AvatarUpdateNode node;
  // An explicit rotation goes first, then the definition's turn toward the camera, then the way
  // the actor faces now. Angles are cut to whole degrees, so 91.8 is sent as 91.
  if (rotation) {
    node.rot = static_cast<int32_t>(rotation->eulerAngles().y);
  } else if (def->rotateTowardCamera) {
    node.rot = static_cast<int32_t>(def->rotateDegrees);
    node.rotateForward = true;
  } else {
    node.rot = static_cast<int32_t>(transform()->eulerAngles().y);
  }
  node.pos = position ? *position : transform()->position();
  Actor_Mover_World* mover = Mover();
  const bool sliding = mover && (mover->State() == ActorMoverState::Slide ||
                                 mover->State() == ActorMoverState::SlideTransition);
  node.updateType = sliding ? AvatarUpdateType::SlideAction : AvatarUpdateType::Action;
  node.actionDefID = def->defID;
  // Nothing is played here. The action goes to the mover as an update node, and an actor without a
  // mover drops it.
  AddAvatarUpdateNode(node);
}

void ActorBase::AddAvatarUpdateNode(const AvatarUpdateNode& node) {
  if (Actor_Mover_World* mover = Mover()) mover->AddAvatarUpdateNode(node);
}

void ActorBase::ShowAction(const AvatarActionDef& shown) {
  // Owns the replacement for as long as def points into it; def itself is a plain pointer, to this
  // or to the caller's definition.
  std::shared_ptr<AvatarActionDef> substitute;
  const AvatarActionDef* def = &shown;
  ActorMesh* body = Mesh();
  if (const auto& suit = body ? body->activeAccessorySetDef : nullptr) {
    // Takes the text between the first and second '&': "a&b&c" gives "b", and so does "a&b",
    // because substr stops at the end of the text. Without any '&' the result is empty.
    auto secondField = [&suit]() -> std::string {
      const std::string& ref = suit->specialPropertyRef;
      const size_t first = ref.find('&');
      if (first == std::string::npos) return {};
      return ref.substr(first + 1, ref.find('&', first + 1) - first - 1);
    };
    // A worn suit can replace this action with its own dance. The definitions are looked up by id,
    // and an unknown id leaves def null, which is why the tests below check it again.
    if (def->defID == "1858") {
      if (suit->specialPropertyType == SpecialPropertyType::Dance) {
        // The flag is set only if the suit's music really started, and only for the local player,
        // so other dancers do not affect what this player hears.
        if (IsLocal() && SuitAudioPlayer::StartSuitAudio(suit->defID)) _resetMusicOnFinishAction = true;
        substitute = AvatarActionChartData::GetDefWithDefID(secondField(), true);
        def = substitute.get();
      }
      if (def && suit->specialPropertyString == "FigureSkater") {
        substitute = AvatarActionChartData::GetDefWithDefID("18720", true);
        def = substitute.get();
      }
    }
    if (def && def->defID == "1856" && suit->specialPropertyType == SpecialPropertyType::Jump) {
      substitute = AvatarActionChartData::GetDefWithDefID(secondField(), true);
      def = substitute.get();
    }
  }
  // A suit that names an unknown action plays nothing; the plain action is not used in its place.
  if (!def) return;
  PlayAnim(def->animationName, false);
}

void ActorBase::PlayAnim(const std::string& animationName, bool oneShot) {
  // Walking is stopped first, so the body does not slide along its path while it plays the
  // animation.
  if (Actor_Mover_World* mover = Mover()) mover->NavigateStop();
  ActorMesh* body = Mesh();
  if (!body) {
    Dbg::LogError("Mesh is NULL", this);
    return;
  }
  body->PlayAnim(animationName, oneShot);
}

void ActorBase::ShowChat(const std::string& text) {
  if (UI_Actor* overlay = ActorUI()) ActorOverlay::ShowChat(overlay, text);
}

void ActorBase::HideChat() {
  if (UI_Actor* overlay = ActorUI()) ActorOverlay::HideChat(overlay);
}

void ActorBase::ShowHostPVP(const std::shared_ptr<MiniGameDef>& def) {
  if (UI_Actor* overlay = ActorUI(); overlay && def) ActorOverlay::ShowHostPVP(overlay, def);
}

void ActorBase::HideHostPVP() {
  if (UI_Actor* overlay = ActorUI()) ActorOverlay::HideHostPVP(overlay);
}

void ActorBase::ShowHostTrade(const std::shared_ptr<TradeItem>& listing, const std::shared_ptr<BaseDef>& itemDef) {
  if (UI_Actor* overlay = ActorUI()) ActorOverlay::ShowHostTrade(overlay, listing, itemDef);
}

void ActorBase::HideHostTrade() {
  if (UI_Actor* overlay = ActorUI()) ActorOverlay::HideHostTrade(overlay);
}

void ActorBase::Emote(const std::shared_ptr<AvatarEmoteDef>& def, const std::string& data, bool localOnly) {
  if (def) ShowEmote(*def, data, localOnly);
}

void ActorBase::ShowEmote(const std::string& emoteDefId, const std::string& data, bool localOnly) {
  if (auto def = AvatarEmoteChartData::GetDefWithDefID(emoteDefId, true)) ShowEmote(*def, data, localOnly);
}

void ActorBase::ShowEmote(const AvatarEmoteDef& def, const std::string& data, bool localOnly) {
  UI_Actor* overlay = ActorUI();
  if (!overlay) return;
  // The overlay takes a shared definition. The chart's own object is used where there is one; a
  // definition the chart does not know is copied, so it can outlive the caller's reference.
  std::shared_ptr<AvatarEmoteDef> shared = AvatarEmoteChartData::GetDefWithDefID(def.defID, false);
  ActorOverlay::ShowEmote(overlay, shared ? shared : std::make_shared<AvatarEmoteDef>(def), data, localOnly);
}

void ActorBase::HideEmote() {
  if (UI_Actor* overlay = ActorUI(); overlay && GCR::instance()) ActorOverlay::HideEmote(overlay);
}

void ActorBase::HidePersistentEmote() {
  if (UI_Actor* overlay = ActorUI()) ActorOverlay::HidePersistentEmote(overlay);
}

InteractiveSlide* ActorBase::CurrentSlide() const { return ActorRides::Slide(_currentSlide); }
InteractiveTeleporter* ActorBase::CurrentTeleporter() const { return ActorRides::Teleporter(_currentTeleporter); }

void ActorBase::BeginSlide(const std::string& slideId, float) {
  Actor_Mover_World* mover = Mover();
  if (!mover || ActorRides::Slide(_currentSlide)) return;
  const ActorMoverState s = mover->State();
  // A ride does not begin during another slide, its transition or a flight.
  if (s == ActorMoverState::Slide || s == ActorMoverState::SlideTransition || s == ActorMoverState::Flight) return;
  InteractiveSlide* slide = ActorRides::StartSlide(slideId, this, _currentSlide);
  if (!slide) return;
  // Everything below concerns the screen of the player at this device, so other players' avatars
  // and pets only take the slide.
  if (!IsLocal()) return;
  if (info() && info()->hostPvpDef)
    if (UI_Actor* overlay = ActorUI()) ActorOverlay::CloseHostPVP(overlay);
  // FinishSlide turns the HUD's colliders on again, so both sides have to change together.
  if (IHud* hud = IHud::instance()) {
    if (ActorRides::SlideHidesHud(slide)) hud->TweenOut();
    hud->ToggleBoxColliders(false, true);
  }
}

void ActorBase::FinishSlide() {
  const bool local = IsLocal();
  // The slide is asked whether it hid the HUD while _currentSlide still points to it; after the
  // reset below there would be nothing left to ask.
  if (local)
    if (IHud* hud = IHud::instance()) {
      if (const InteractiveSlide* slide = ActorRides::Slide(_currentSlide); slide && ActorRides::SlideHidesHud(slide))
        hud->TweenIn();
      hud->ToggleBoxColliders(true, false);
    }
  _currentSlide = nullptr;
  // Pets ride in slots of their own, so the owner ends their slides as well. This runs even for a
  // pet that was not on the slide.
  if (Actor_Pet* pet = ActivePetPrimary.get()) pet->FinishSlide();
  if (Actor_Pet* pet = ActivePetSecondary.get()) pet->FinishSlide();
  // The camera goes back to the world view unless it is already following the player over the
  // terrain or is under manual control.
  if (local)
    if (PlayerCamera* camera = PlayerCamera::instance();
        camera && camera->Mode() != PlayerCameraMode::TargetLocalPlayerTerrain &&
        camera->Mode() != PlayerCameraMode::ManualCameraControl)
      camera->ActivateOnlyWorldVirtualCamera();
}

void ActorBase::BeginTeleporter(const std::string& teleporterId) {
  // An avatar takes its pets along; a pet or another actor goes alone.
  std::vector<ActorBase*> riders{this};
  if (avatarInfo()) {
    if (Actor_Pet* pet = ActivePetPrimary.get()) riders.push_back(pet);
    if (Actor_Pet* pet = ActivePetSecondary.get()) riders.push_back(pet);
  }
  for (ActorBase* rider : riders) {
    Actor_Mover_World* mover = rider->Mover();
    // A rider without a mover counts as moving normally and is not held back by the state test.
    // Riders are judged one by one, so a pet that is refused does not keep its owner from going.
    const ActorMoverState s = mover ? mover->State() : ActorMoverState::MoveInWorld;
    if (s == ActorMoverState::Slide || s == ActorMoverState::SlideTransition || s == ActorMoverState::Flight ||
        ActorRides::Teleporter(rider->_currentTeleporter)) {
      const InteractiveTeleporter* riding = ActorRides::Teleporter(rider->_currentTeleporter);
      Dbg::LogError(rider->gameObject()->name() + " failed teleport " + teleporterId + ", " + ToString(s) + ", " +
                        (riding ? ActorRides::TeleporterName(riding) : std::string()),
                    rider);
      continue;
    }
    if (!ActorRides::StartTeleporter(teleporterId, rider, rider->_currentTeleporter)) continue;
    if (!rider->IsLocal()) continue;
    if (rider->info() && rider->info()->hostPvpDef)
      if (UI_Actor* overlay = rider->ActorUI()) ActorOverlay::CloseHostPVP(overlay);
    if (IHud* hud = IHud::instance()) hud->ToggleBoxColliders(false, false);
  }
}

void ActorBase::FinishTeleporter() {
  // The slot is cleared before anything else, so the actor can start its next ride. The pets then
  // clear theirs, and the local player gets the HUD's colliders back.
  _currentTeleporter = nullptr;
  if (Actor_Pet* pet = ActivePetPrimary.get()) pet->FinishTeleporter();
  if (Actor_Pet* pet = ActivePetSecondary.get()) pet->FinishTeleporter();
  if (IsLocal())
    if (IHud* hud = IHud::instance()) hud->ToggleBoxColliders(true, false);
}
