#include "actors/ActorBase.h"

#include <algorithm>

#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "actors/UI_Actor.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessorySetChartData.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/charts/AvatarEyeChartData.h"
#include "data/charts/AvatarPatternChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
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
#include "ui/hud/UI_HUD.h"
// The avatar manager sits in the world layer below; the pets it creates come back as actors.
#include "world/AvatarManager.h"
#include "world/InteractiveSlide.h"
#include "world/InteractiveTeleporter.h"
#include "world/PlayerCamera.h"
#include "world/SuitAudioPlayer.h"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

namespace {
constexpr float kIdleSeconds = 4;
constexpr float kIdleMoveSpeed = 0.1f;
constexpr int kIdleTable[] = {1, 1, 1, 2, 2, 3, 3, 4};
}  // namespace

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

void ActorBase::setInfo(std::shared_ptr<ActorInfo> record) {
  info_ = std::move(record);
  if (info_)
    if (auto owner = info_->userInfo()) userInfo = owner;
}

std::shared_ptr<AvatarInfo> ActorBase::avatarInfo() const { return std::dynamic_pointer_cast<AvatarInfo>(info_); }
std::shared_ptr<PetInfo> ActorBase::petInfo() const { return std::dynamic_pointer_cast<PetInfo>(info_); }

bool ActorBase::IsLocal() const { return (dynamic_cast<const Avatar_Local*>(this) != nullptr); }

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

bool ActorBase::IsLocalPet() const {
  Avatar_Local* local = Avatar_Local::instance();
  return local && (local->ActivePetPrimary.get() == this || local->ActivePetSecondary.get() == this);
}

// Status effects and pet-party levels come with their owners; until then only the forced flag
// shows an actor as its pet.
bool ActorBase::IsPlayAsYourPet() { return false; }

bool ActorBase::UsePetModelInsteadOfAvatar() {
  if (!info_ || !usesPets) return false;
  auto def = info_->Def();
  if (!def || def->isPet()) return false;
  return IsPlayAsYourPet() || _forceUsePet;
}

std::shared_ptr<ActorInfo> ActorBase::CurrentModelInfo() {
  if (UsePetModelInsteadOfAvatar()) return userInfo ? userInfo->CurrentPetInfoAnySlot() : nullptr;
  return info_;
}

void ActorBase::SetIsFlying(bool flying) {
  ActorMesh* body = Mesh();
  if (body && body->avatarDef() && body->avatarDef()->isHybridFlying() && body->MeshAnimator() && flying != _isFlying)
    body->lookSteps.push_back(flying ? "UseFlyAnims on" : "UseFlyAnims off");
  _isFlying = flying;
}

void ActorBase::ForceUsePet(bool usePet, bool update) {
  _forceUsePet = usePet;
  if (update) UpdateAvatarInfo(info_, nullptr, false);
}

ActorMesh* ActorBase::Mesh() {
  if (!mesh && gameObject()) mesh = gameObject()->GetComponent<ActorMesh>();
  return mesh.get();
}

Actor_Mover_World* ActorBase::Mover() {
  if (!_mover && gameObject()) {
    _mover = gameObject()->GetComponent<Actor_Mover_World>();
    if (Actor_Mover_World* found = _mover.get()) found->SetNavType(navType);
  }
  return _mover.get();
}

UI_Actor* ActorBase::ActorUI() {
  if (!usesActorUI || !gameObject()) return nullptr;
  KVRTWindowManager* windows = KVRTWindowManager::instance();
  UI_Actor_Canvas* canvas = UI_Actor_Canvas::instance();
  if (!windows || !canvas) return nullptr;
  if (UI_Actor* cached = _actorUI.get()) return cached;
  GameObject* made = windows->uiActorTemplate() ? GameObject::Instantiate(*windows->uiActorTemplate()) : nullptr;
  if (!made) {
    Dbg::LogError("UI_Actor clone is null", this);
    return nullptr;
  }
  made->transform()->SetParent(canvas->transform(), false);
  UI_Actor* overlay = made->GetComponent<UI_Actor>();
  if (!overlay) overlay = made->AddComponent<UI_Actor>();
  _actorUI = overlay;
  overlay->InitWithActor(this);
  return overlay;
}

UI_Actor_LoadingSpiral* ActorBase::ActorUILoadingSpiral() {
  if (!_actorUILoadingSpiral && UI_HUD::instance()) {
    KVRTWindowManager* windows = KVRTWindowManager::instance();
    if (windows && windows->uiActorLoadingTemplate()) {
      GameObject* made = GameObject::Instantiate(*windows->uiActorLoadingTemplate());
      UI_Actor_LoadingSpiral* spiral = made->GetComponent<UI_Actor_LoadingSpiral>();
      if (!spiral) spiral = made->AddComponent<UI_Actor_LoadingSpiral>();
      made->transform()->SetParent(transform(), false);
      made->transform()->SetLocalScale(Vector3::one() * 0.002f);
      made->transform()->SetLocalPosition(Vector3::zero());
      made->transform()->SetLocalRotation(Quaternion::identity());
      _actorUILoadingSpiral = spiral;
    }
  }
  return _actorUILoadingSpiral.get();
}

void ActorBase::SetLoadingSpiralActive(bool active) {
  if (!usesLoadingSpiral) return;
  if (UI_Actor_LoadingSpiral* spiral = _actorUILoadingSpiral.get()) spiral->SetActive(active);
}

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
  if (const UI_HUD* hud = UI_HUD::instance(); hud && userInfo) {
    const auto& opening = hud->PrizePalsBeingOpened();
    if (std::find(opening.begin(), opening.end(), userInfo->userName()) != opening.end()) return;
  }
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
  const float yaw = (def ? def->uiDaisRotation : 0) + 180 + static_cast<float>(Engine::Random::Range(-25, 25));
  ActorBase* made = AvatarManager::CreateAvatarNow(IsLocal() ? "37167" : "27873", pet, position,
                                                   Quaternion::Euler({0, yaw, 0}), nullptr, nullptr);
  auto* created = dynamic_cast<Actor_Pet*>(made);
  if (!created) {
    Dbg::LogError("Failed to create pet", this);
    if (made) Engine::Object::Destroy(made->gameObject());
    return;
  }
  (secondary ? ActivePetSecondary : ActivePetPrimary) = created;
  if (Actor_Mover_World* mover = created->Mover()) mover->ResetGround();
  created->SetOwnerActor(this);
  created->gameObject()->SetName("(Pet of " + owner->LocalizedNameText() + ") " + pet->LocalizedNameText());
  created->RegisterForPerch(std::to_string(userInfo ? userInfo->sfsUserId() : -1));
}

void ActorBase::StartPlayAsPetBlink() {
  if (_playAsPetBlinkRoutine.IsRunning() || !UsePetModelInsteadOfAvatar() || !Mesh()) return;
  _playAsPetBlinkRoutine = StartCoroutine(PlayAsPetBlink(Ref<ActorBase>(this)));
}

void ActorBase::StopPlayAsPetBlink() {
  if (_playAsPetBlinkRoutine.IsRunning()) StopCoroutine(_playAsPetBlinkRoutine);
  _playAsPetBlinkRoutine = {};
}

Engine::Routine ActorBase::PlayAsPetBlink(Ref<ActorBase> self) {
  while (self) {
    co_yield Engine::WaitForSeconds{static_cast<float>(Engine::Random::Range(3, 6))};
    if (!self || !self->UsePetModelInsteadOfAvatar() || !self->Mesh()) break;
    auto model = std::dynamic_pointer_cast<PetInfo>(self->CurrentModelInfo());
    std::string closed = "Eye05";
    if (model) {
      auto def = model->Def();
      if (def && (def->isDino() || def->isFantasy)) closed = "Eye12";
    }
    self->Mesh()->SetEyeMesh(closed);
    co_yield self->Mesh()->LoadAndApplyEye();
    co_yield Engine::WaitForSeconds{0.25f};
    while (self && self->Mesh() && self->Mesh()->CurrentAnimationName() == "Action_Sleep") co_yield nullptr;
    if (!self || !self->UsePetModelInsteadOfAvatar() || !self->Mesh()) break;
    auto open = model ? AvatarEyeChartData::GetDefWithDefID(model->eyeDefID()) : nullptr;
    if (!open) open = AvatarEyeChartData::GetDefWithDefID("2956");
    self->Mesh()->SetEyeMesh(open ? open->bundleID : std::string("Eye01"));
    co_yield self->Mesh()->LoadAndApplyEye();
  }
  if (self) self->_playAsPetBlinkRoutine = {};
}

void ActorBase::SendActorBaseMessage(bool) {}

// --- the look rebuild (first cut) ---

void ActorBase::UpdateAvatarInfo(std::shared_ptr<ActorInfo> record, std::function<void(ActorBase*)> finished,
                                 bool forceFullLoad) {
  GCR* runner = GCR::instance();
  if (!runner) return;
  _updateAvatarInfoRoutine =
      runner->StartCoroutine(UpdateAvatarInfoRoutine(Ref<ActorBase>(this), std::move(record), std::move(finished), forceFullLoad));
}

Engine::Routine ActorBase::UpdateAvatarInfoRoutine(Ref<ActorBase> self, std::shared_ptr<ActorInfo> record,
                                                   std::function<void(ActorBase*)> finished, bool forceFullLoad) {
  if (!self) co_return;
  if (record && record != self->info_) {
    if (self->info_) self->info_->UnregisterActor(self.get());
    self->setInfo(record);
  }
  if (self->info_) self->info_->RegisterActor(self.get());
  auto model = self->CurrentModelInfo();
  ActorMesh* body = self->Mesh();
  if (!model || !body) {
    if (!model) Dbg::LogError("UpdateAvatarInfo without a record on " + self->gameObject()->name(), self.get());
    co_return;
  }
  auto def = model->Def();
  if (!def) {
    Dbg::LogError("UpdateAvatarInfo: no animal def for " + self->gameObject()->name(), self.get());
    co_return;
  }
  // Caller's contract, step 1: pattern, eyes and eyelashes.
  auto pattern = AvatarPatternChartData::GetDefWithDefID(model->patternDefID(), false);
  if (!pattern) pattern = AvatarPatternChartData::GetDefWithDefID(def->defaultPatternDefID, false);
  if (!pattern) pattern = AvatarPatternChartData::GetDefWithDefID("1990", false);
  if (pattern) body->SetBodyPatternTexture(pattern->bundleID);
  else Dbg::LogError("AvatarPatternDef (1990) is NULL for avatar: " + def->defName, self.get());
  auto eye = model->eyeDefID() == "-1" ? nullptr : AvatarEyeChartData::GetDefWithDefID(model->eyeDefID(), false);
  if (!eye) eye = AvatarEyeChartData::GetDefWithDefID("2956", false);
  if (def->isPet()) {
    if (eye) body->SetEyeMesh(eye->bundleID);
  } else {
    if (eye) body->SetEyeTexture(eye->bundleID);
    else Dbg::LogError("AvatarEyeDef (2956) is NULL for avatar: " + def->defName, self.get());
    body->SetEyeLash(model->hasEyelashes(), std::string());
  }
  // Step 2, then 3 (full build) or 4 (refresh).
  body->UpdateOptionalNodes(model->ExtraAvatarOptions());
  if (body->AvatarDefID() != def->defID || forceFullLoad || def->isFantasy || !body->finishedBuilding()) {
    body->SetAvatarDef(def);
    body->ClearAll();
    co_yield body->StartBuild(self->TextureQuality(), self->ShaderQuality());
  } else {
    co_yield body->LoadAndApplyEye();
    co_yield body->LoadAndApplyTierEffects();
    co_yield body->LoadAndApplyBodyPatternTexture(self->TextureQuality());
  }
  if (!self) co_return;
  self->Reset();
  body = self->Mesh();
  if (!body || !body->finishedBuilding()) co_return;
  body->finishedBuildingAccessories = true;
  ++self->lookRebuilds;
  self->Init();
  self->InitFlight();
  if (finished) finished(self.get());
}

// --- managed calls ---

void ActorBase::MStart() {
  ManagedBehaviour::MStart();
  if (usesActorUI && preloadActorUI) ActorUI();
  SendActorBaseMessage(true);
}

void ActorBase::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  if (info_) info_->UnregisterActor(this);
  DestroyActivePet(false);
  DestroyActivePet(true);
  if (usesActorUI)
    if (UI_Actor* overlay = _actorUI.get()) Engine::Object::Destroy(overlay->gameObject());
  SendActorBaseMessage(false);
}

void ActorBase::MUpdate() {
  ManagedBehaviour::MUpdate();
  ActorMesh* body = Mesh();
  if (body && !body->finishedBuilding()) return;
  if (roomIDAtCreation && *roomIDAtCreation != RealServerManager::RoomId) {
    Dbg::LogError("Cleaning up actor that doesn't belong in this room: " + gameObject()->name(), this);
    Engine::Object::Destroy(gameObject());
    return;
  }
  const float dt = Engine::Time::deltaTime();
  IdleVariety(dt);
  EasePetNodes(dt);
}

void ActorBase::IdleVariety(float deltaTime) {
  ActorMesh* body = Mesh();
  if (!body || MeshQuality() <= AssetQualityLevel::Low) return;
  Engine::Animator* animator = body->MeshAnimator();
  if (!animator || !animator->enabled()) return;
  if (_isFlying && !FlyIdleEnabled) return;
  const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  if (!state.IsName("Movement") && !state.IsName("Flying Movement")) return;
  if (!(animator->GetFloat("MoveSpeed") < kIdleMoveSpeed)) return;
  _idleTimer += deltaTime;
  if (_idleTimer < kIdleSeconds) return;
  _idleTimer = Engine::Random::Range(0.0f, 2.0f);
  _idleType = static_cast<float>(kIdleTable[Engine::Random::Range(0, 8)]);
  body->PlayAnim("World_Idle0" + std::to_string(static_cast<int>(_idleType)), false);
}

void ActorBase::EasePetNodes(float deltaTime) {
  Transform* parent = _petNodeParent.get();
  if (!parent) return;
  const float yaw = parent->eulerAngles().y;
  if (yaw > 285 || yaw < 75) {
    const Quaternion previous = parent->localRotation();
    parent->SetRotation(Quaternion::Euler({0, yaw > 275 ? 275.0f : 85.0f, 0}));
    petNodeRotDest = parent->localEulerAngles().y;
    parent->SetLocalRotation(previous);
  }
  parent->SetLocalRotation(Quaternion::Lerp(parent->localRotation(), Quaternion::Euler({0, petNodeRotDest, 0}), 2 * deltaTime));
}

// --- actions, chat, emotes, rides ---

void ActorBase::Action(const std::shared_ptr<AvatarActionDef>& def, std::optional<Vector3> position,
                       std::optional<Quaternion> rotation) {
  if (!def) return;
  for (const auto& canceler : _actionCancelers)
    if (canceler && canceler()) return;
  AvatarUpdateNode node;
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
  AddAvatarUpdateNode(node);
}

void ActorBase::AddAvatarUpdateNode(const AvatarUpdateNode& node) {
  if (Actor_Mover_World* mover = Mover()) mover->AddAvatarUpdateNode(node);
}

void ActorBase::ShowAction(const AvatarActionDef& shown) {
  std::shared_ptr<AvatarActionDef> substitute;
  const AvatarActionDef* def = &shown;
  ActorMesh* body = Mesh();
  if (const auto& suit = body ? body->activeAccessorySetDef : nullptr) {
    auto secondField = [&suit]() -> std::string {
      const std::string& ref = suit->specialPropertyRef;
      const size_t first = ref.find('&');
      if (first == std::string::npos) return {};
      return ref.substr(first + 1, ref.find('&', first + 1) - first - 1);
    };
    if (def->defID == "1858") {
      if (suit->specialPropertyType == SpecialPropertyType::Dance) {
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
  if (!def) return;
  PlayAnim(def->animationName, false);
}

void ActorBase::PlayAnim(const std::string& animationName, bool oneShot) {
  if (Actor_Mover_World* mover = Mover()) mover->NavigateStop();
  ActorMesh* body = Mesh();
  if (!body) {
    Dbg::LogError("Mesh is NULL", this);
    return;
  }
  body->PlayAnim(animationName, oneShot);
}

void ActorBase::ShowChat(const std::string& text) {
  if (UI_Actor* overlay = ActorUI()) overlay->ShowChat(text);
}

void ActorBase::HideChat() {
  if (UI_Actor* overlay = ActorUI()) overlay->HideChatBubble();
}

void ActorBase::ShowHostPVP(const std::shared_ptr<MiniGameDef>& def) {
  if (UI_Actor* overlay = ActorUI(); overlay && def) overlay->ShowHostPVPBubble(def);
}

void ActorBase::HideHostPVP() {
  if (UI_Actor* overlay = ActorUI()) overlay->HideHostPVPBubble();
}

void ActorBase::ShowHostTrade(const std::shared_ptr<TradeItem>& listing, const std::shared_ptr<BaseDef>& itemDef) {
  if (UI_Actor* overlay = ActorUI()) overlay->ShowHostTradeBubble(listing, itemDef);
}

void ActorBase::HideHostTrade() {
  if (UI_Actor* overlay = ActorUI()) overlay->HideHostTradeBubble();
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
  std::shared_ptr<AvatarEmoteDef> shared = AvatarEmoteChartData::GetDefWithDefID(def.defID, false);
  overlay->ShowEmote(shared ? shared : std::make_shared<AvatarEmoteDef>(def), data, localOnly);
}

void ActorBase::HideEmote() {
  if (UI_Actor* overlay = ActorUI(); overlay && GCR::instance()) overlay->HideEmoteBubble();
}

void ActorBase::HidePersistentEmote() {
  if (UI_Actor* overlay = ActorUI()) overlay->HidePersistentEmote();
}

InteractiveSlide* ActorBase::CurrentSlide() const { return _currentSlide.get(); }
InteractiveTeleporter* ActorBase::CurrentTeleporter() const { return _currentTeleporter.get(); }

void ActorBase::BeginSlide(const std::string& slideId, float) {
  Actor_Mover_World* mover = Mover();
  if (!mover || _currentSlide) return;
  const ActorMoverState s = mover->State();
  if (s == ActorMoverState::Slide || s == ActorMoverState::SlideTransition || s == ActorMoverState::Flight) return;
  InteractiveSlide* slide = InteractiveSlide::GetRegisteredSlideWithName(slideId);
  if (!slide) return;
  _currentSlide = slide;
  slide->StartSlide(this);
  if (!IsLocal()) return;
  if (info() && info()->hostPvpDef)
    if (UI_Actor* overlay = ActorUI()) overlay->CloseHostPVP();
  if (UI_HUD* hud = UI_HUD::instance()) {
    if (slide->hideHUD) hud->TweenOut();
    hud->ToggleBoxColliders(false, true);
  }
}

void ActorBase::FinishSlide() {
  const bool local = IsLocal();
  if (local)
    if (UI_HUD* hud = UI_HUD::instance()) {
      if (_currentSlide && _currentSlide->hideHUD) hud->TweenIn();
      hud->ToggleBoxColliders(true, false);
    }
  _currentSlide = nullptr;
  if (Actor_Pet* pet = ActivePetPrimary.get()) pet->FinishSlide();
  if (Actor_Pet* pet = ActivePetSecondary.get()) pet->FinishSlide();
  if (local)
    if (PlayerCamera* camera = PlayerCamera::instance();
        camera && camera->Mode() != PlayerCameraMode::TargetLocalPlayerTerrain &&
        camera->Mode() != PlayerCameraMode::ManualCameraControl)
      camera->ActivateOnlyWorldVirtualCamera();
}

void ActorBase::BeginTeleporter(const std::string& teleporterId) {
  std::vector<ActorBase*> riders{this};
  if (avatarInfo()) {
    if (Actor_Pet* pet = ActivePetPrimary.get()) riders.push_back(pet);
    if (Actor_Pet* pet = ActivePetSecondary.get()) riders.push_back(pet);
  }
  for (ActorBase* rider : riders) {
    Actor_Mover_World* mover = rider->Mover();
    const ActorMoverState s = mover ? mover->State() : ActorMoverState::MoveInWorld;
    if (s == ActorMoverState::Slide || s == ActorMoverState::SlideTransition || s == ActorMoverState::Flight ||
        rider->_currentTeleporter) {
      Dbg::LogError(rider->gameObject()->name() + " failed teleport " + teleporterId + ", " + ToString(s) + ", " +
                        (rider->_currentTeleporter ? rider->_currentTeleporter->teleporterName : std::string()),
                    rider);
      continue;
    }
    InteractiveTeleporter* teleporter = InteractiveTeleporter::GetRegisteredTeleporterWithName(teleporterId);
    if (!teleporter) continue;
    rider->_currentTeleporter = teleporter;
    teleporter->StartTeleporter(rider);
    if (!rider->IsLocal()) continue;
    if (rider->info() && rider->info()->hostPvpDef)
      if (UI_Actor* overlay = rider->ActorUI()) overlay->CloseHostPVP();
    if (UI_HUD* hud = UI_HUD::instance()) hud->ToggleBoxColliders(false, false);
  }
}

void ActorBase::FinishTeleporter() {
  _currentTeleporter = nullptr;
  if (Actor_Pet* pet = ActivePetPrimary.get()) pet->FinishTeleporter();
  if (Actor_Pet* pet = ActivePetSecondary.get()) pet->FinishTeleporter();
  if (IsLocal())
    if (UI_HUD* hud = UI_HUD::instance()) hud->ToggleBoxColliders(true, false);
}
