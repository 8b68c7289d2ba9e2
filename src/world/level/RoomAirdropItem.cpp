/*
 * Runs one crate from delivery to redemption. Setup stores the drop data and picks a path:
 * SpawnItem alone for a landed crate, or SpawnHootmar, whose descent ends in Land. Both paths
 * prepare the prize hidden and lead to _readyForTap, which OnCrateTapped requires. Opening the
 * crate calls ShowPrize at once and RedeemGift after a delay. Tweens, waits and the tap delegate
 * hold a Ref to the crate and test it, because they can fire after it has been destroyed.
 */
#include "world/level/RoomAirdropItem.h"

#include <utility>

#include "core/CoreSceneBehaviourExtensions.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/PurchasableDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "world/NPC.h"
#include "world/Touchable.h"
#include "world/level/InteractivePlayerCameraOptions.h"
#include "world/level/LevelTweens.h"
#include "world/level/RoomAirdropHandler.h"
// The opened crate's prize bobs with the co-op games' collectable animation, and a non-member's
// tap opens the inventory layer's item viewer; both sit above the world.
#include "minigames/icecavern/IceCavernCollectableSimpleAnimate.h"
#include "ui/inventory/UI_Popup_ItemViewer.h"

namespace {
const Engine::Vector3 kCarryPosition(1, -0.845f, 0);
const Engine::Vector3 kCarryEuler(48.5f, -90, 0);
constexpr float kPrizeSpinSpeed = 100;
constexpr float kPrizeBobHeight = 0.25f;

void ShowAirdropPart(Engine::Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

// Sets the emission rate to zero instead of switching the object off, so particles already in the
// air can finish.
void StopAirdropEmission(const Engine::Ref<Engine::ParticleSystem>& fx) {
  if (Engine::ParticleSystem* ps = fx.get()) ps->emission().rateOverTime = Engine::MinMaxCurve(0);
}

// A missing user counts as a non-member.
bool AirdropTapperIsMember() {
  const auto me = UserInfo::Me::User();
  return me && me->isMember();
}
}  // namespace

Engine::MemberTable RoomAirdropItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<RoomAirdropItem>("RoomAirdropItem")
      .Field("npcParent", &RoomAirdropItem::npcParent)
      .Field("crate", &RoomAirdropItem::crate)
      .Field("touchable", &RoomAirdropItem::touchable)
      .Field("groupCrateExplode", &RoomAirdropItem::groupCrateExplode)
      .Field("textureCrate", &RoomAirdropItem::textureCrate)
      .Field("textureCrateMembers", &RoomAirdropItem::textureCrateMembers)
      .Field("meshCrate", &RoomAirdropItem::meshCrate)
      .Field("crateShadow", &RoomAirdropItem::crateShadow)
      .Field("camOptionsScript", &RoomAirdropItem::camOptionsScript)
      .Field("fxTarget", &RoomAirdropItem::fxTarget)
      .Field("groupFXSpawn", &RoomAirdropItem::groupFXSpawn)
      .Field("transformItemParent", &RoomAirdropItem::transformItemParent)
      .Field("panel2DItem", &RoomAirdropItem::panel2DItem)
      .Field("texture2DItem", &RoomAirdropItem::texture2DItem)
      .Field("audioExplode", &RoomAirdropItem::audioExplode)
      .Field("audioDropOccured_Hootmar", &RoomAirdropItem::audioDropOccured_Hootmar)
      .Field("audioDropOccured", &RoomAirdropItem::audioDropOccured)
      .Field("audioHootmarDropOff", &RoomAirdropItem::audioHootmarDropOff)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RoomAirdropItem);

RoomAirdropItem::RoomAirdropItem() = default;

// Copies the bundle fields only. The owl and prize must stay out, since the destructor destroys
// both and two crates would then claim the same objects. The drop data and tap state also start
// fresh, so a copy needs its own Setup.
RoomAirdropItem::RoomAirdropItem(const RoomAirdropItem& other)
    : ManagedBehaviour(other),
      npcParent(other.npcParent),
      crate(other.crate),
      touchable(other.touchable),
      groupCrateExplode(other.groupCrateExplode),
      textureCrate(other.textureCrate),
      textureCrateMembers(other.textureCrateMembers),
      meshCrate(other.meshCrate),
      crateShadow(other.crateShadow),
      camOptionsScript(other.camOptionsScript),
      fxTarget(other.fxTarget),
      groupFXSpawn(other.groupFXSpawn),
      transformItemParent(other.transformItemParent),
      panel2DItem(other.panel2DItem),
      texture2DItem(other.texture2DItem),
      audioExplode(other.audioExplode),
      audioDropOccured_Hootmar(other.audioDropOccured_Hootmar),
      audioDropOccured(other.audioDropOccured),
      audioHootmarDropOff(other.audioHootmarDropOff) {}

Engine::GameObject* RoomAirdropItem::Hootmar() const { return _hootmar.get(); }

Engine::GameObject* RoomAirdropItem::SpawnedPrize() const { return _spawnedPrize.get(); }

// The crate owns the owl and the prize it created. Their parents come from bundle references that
// need not lie under this object, so both are destroyed explicitly. This also covers a crate
// removed while the owl is still flying.
RoomAirdropItem::~RoomAirdropItem() {
  if (Engine::GameObject* owl = _hootmar.get()) Engine::Object::Destroy(owl);
  if (Engine::GameObject* prize = _spawnedPrize.get()) Engine::Object::Destroy(prize);
}

// Does nothing without a mesh or material, so a crate lacking either keeps its look.
void RoomAirdropItem::SetCrateTexture(bool memberOnly) {
  Engine::MeshRenderer* mesh = meshCrate.get();
  Engine::Material* material = mesh ? mesh->material() : nullptr;
  if (material) material->SetTexture("_MainTex", memberOnly ? textureCrateMembers.get() : textureCrate.get());
}

// Must run before Data() is used, since that dereferences the stored drop data.
void RoomAirdropItem::Setup(bool inSkipHootmarDrop, const AirdropManager::AirdropData& inData) {
  // Stored first because SpawnItem, reached on both paths below, reads the item and colour ids
  // from it.
  _airdropData = std::make_unique<AirdropManager::AirdropData>(inData);
  SetCrateTexture(inData.memberOnly);
  ShowAirdropPart(panel2DItem.get(), false);
  // Hides a prize left from an earlier Setup; SpawnItem reuses that object.
  if (Engine::GameObject* prize = _spawnedPrize.get()) prize->SetActive(false);
  // A missing owl holder is treated like a skipped delivery, but is logged when the delivery was
  // wanted.
  if (inSkipHootmarDrop || !npcParent) {
    if (!inSkipHootmarDrop) Dbg::LogError("#Airdrop# crate " + gameObject()->name() + " has no owl holder; landed at once");
    SpawnItem();
    ShowAirdropPart(crate.get(), true);
    ShowAirdropPart(crateShadow.get(), true);
    CoreAudioManager::PlayUISound(audioDropOccured.get());
    _readyForTap = true;
  } else {
    SpawnHootmar();
    ShowAirdropPart(crate.get(), false);
    ShowAirdropPart(crateShadow.get(), false);
    CoreAudioManager::PlayUISound(audioDropOccured_Hootmar.get());
  }
  // tapBound_ keeps a repeated Setup from adding a second delegate, which would handle each tap
  // twice.
  if (Touchable* target = touchable.get(); target && !tapBound_) {
    tapBound_ = true;
    const Engine::Ref<RoomAirdropItem> self(this);
    target->AddTouchTapDelegate([self](Touchable* touched) {
      if (self) self->OnCrateTapped(touched);
    });
  }
  if (InteractivePlayerCameraOptions* options = camOptionsScript.get()) options->SetEnabled(false);
}

// Prepares the prize under its holder and leaves it inactive until ShowPrize. The model is filled
// in by a coroutine, so the prize object can exist for a while, or for good if the def or runner
// is missing, with nothing in it.
void RoomAirdropItem::SpawnItem() {
  // The arrival effect depends on _hootmar, so SpawnHootmar has to set that reference before it
  // calls this method.
  if (Engine::GameObject* arrival = groupFXSpawn.get()) arrival->SetActive(_hootmar.get() != nullptr);
  airdropItemDef = SharedUtils::GetPurchasableDefFromDefID(Invariant::ToString(_airdropData->itemDefId));
  if (!_spawnedPrize) _spawnedPrize = Engine::GameObject::Create(kPrizeName);
  Engine::GameObject* prize = _spawnedPrize.get();
  Engine::Transform* holder = transformItemParent ? transformItemParent.get() : transform();
  prize->transform()->SetParent(holder, false);
  prize->transform()->SetLocalPosition(Engine::Vector3());
  prize->transform()->SetLocalRotation(Engine::Quaternion::identity());
  prize->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
  prize->SetActive(false);
  if (!airdropItemDef) {
    Dbg::LogError("#Airdrop# no item def " + Invariant::ToString(_airdropData->itemDefId) + " for drop " +
                  Invariant::ToString(_airdropData->dropId));
    return;
  }
  GCR* runner = GCR::instance();
  if (!runner) return;
  // A colour the drop did not draw (0) is no colour.
  const auto color = [](int32_t id) { return id > 0 ? Invariant::ToString(id) : std::string("-1"); };
  // Ids are passed as text: 31 becomes "31", while 0 or a negative id becomes "-1".
  SharedUtils::ModelColors colors{color(_airdropData->color1Def), color(_airdropData->color2Def),
                                  color(_airdropData->color3Def), color(_airdropData->color4Def)};
  // The coroutine runs on the shared GCR and not on this crate, so it can outlast the prize. The
  // Ref detects that, and the shared pointer keeps the def alive for the callback.
  const Engine::Ref<Engine::GameObject> target(prize);
  const std::shared_ptr<PurchasableDef> def = airdropItemDef;
  runner->StartCoroutine(SharedUtils::GetModel(target, texture2DItem, def, colors, {true, false, false}, nullptr, nullptr,
                                               false, [target, def] {
                                                 Engine::GameObject* built = target.get();
                                                 // A failed or empty build has no child to adjust,
                                                 // and GetChild(0) would have nothing to return.
                                                 if (!built || built->transform()->childCount() == 0) return;
                                                 // Position, scale and rotation are set on the built
                                                 // child, leaving the prize object itself at identity
                                                 // for the spin and bob added in ShowPrize.
                                                 Engine::Transform* child = built->transform()->GetChild(0);
                                                 child->SetLocalPosition(Engine::Vector3());
                                                 child->SetLocalScale(Engine::Vector3(1, 1, 1));
                                                 child->SetLocalEulerAngles(def->uiRotation);
                                               }));
}

// Builds the owl under npcParent, hangs the crate on it and starts the descent. If the owl cannot
// be built, the prize is still prepared and the crate becomes tappable at once, as no tween will
// call Land.
void RoomAirdropItem::SpawnHootmar() {
  Engine::Transform* parent = npcParent.get();
  Engine::GameObject* owl = NPC::CreateNPCActor(RoomAirdropHandler::kHootmarNpcDef, parent->position(), parent->localRotation());
  if (!owl) {
    Dbg::LogError("#Airdrop# the owl could not be built; the crate lands at once");
    SpawnItem();
    ShowAirdropPart(crate.get(), true);
    ShowAirdropPart(crateShadow.get(), true);
    _readyForTap = true;
    return;
  }
  _hootmar = owl;
  owl->transform()->SetParent(parent, true);
  if (Engine::Transform* shadow = owl->transform()->Find("Player_ShadowPlane")) shadow->gameObject()->SetActive(false);
  Engine::Transform* pelvis = owl->transform()->Find("Pelvis");
  // Without a direct "Pelvis" child the crate hangs on the owl's root, so the carry offsets below
  // apply there instead.
  Engine::Transform* carry = pelvis ? pelvis : owl->transform();
  if (Engine::Transform* box = crate.get()) {
    box->SetParent(owl->transform(), true);
    box->SetParent(carry, false);
    // Set after the last reparenting, because position and angles are relative to the final
    // parent.
    box->SetLocalPosition(kCarryPosition);
    box->SetLocalEulerAngles(kCarryEuler);
    box->gameObject()->SetActive(true);
  }
  LevelTweens::LocalMoveY(owl->transform(), kOwlCarryHeight, 0);
  owl->transform()->SetLocalPosition(Engine::Vector3());
  owl->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
  owl->transform()->SetLocalRotation(Engine::Quaternion::identity());
  SpawnItem();
  // Only the height is replaced; x and z keep the values placed in the bundle.
  Engine::Vector3 start = parent->localPosition();
  start.y = kOwlStartHeight;
  parent->SetLocalPosition(start);
  const Engine::Ref<RoomAirdropItem> self(this);
  // The tween moves npcParent alone. The owl is its child and the crate hangs on the owl, so both
  // come down with it, and the end of the tween is what triggers Land.
  LevelTweens::LocalMoveY(parent, 0, kDescentSeconds)->callbacks().onComplete = [self] {
    if (self) self->Land();
  };
}

// Separates crate and owl at the end of the descent, then runs three independent motions: the
// crate settles, the shadow grows and the owl leaves. Taps wait only for the first, so a crate can
// be opened while the owl is still rising.
void RoomAirdropItem::Land() {
  if (audioHootmarDropOff) audioHootmarDropOff->PlayAtPosition(transform()->position());
  CoreAudioManager::PlayUISound(audioDropOccured_Hootmar.get());
  const Engine::Ref<RoomAirdropItem> self(this);
  if (Engine::Transform* box = crate.get()) {
    // The crate has to leave the owl first; as its child it would rise with the owl and be
    // destroyed with it.
    box->SetParent(transform(), true);
    LevelTweens::LocalMove(box, Engine::Vector3(), kLandingSeconds)->callbacks().onComplete = [self] {
      if (!self) return;
      self->_readyForTap = true;
      StopAirdropEmission(self->fxTarget);
      Dbg::Log("#Airdrop# crate landed");
    };
    LevelTweens::LocalEuler(box, Engine::Vector3(), kLandingSeconds);
  } else {
    // With no crate to slide there is no completion callback, so the tap is released here.
    _readyForTap = true;
  }
  if (Engine::Transform* shadow = crateShadow.get()) {
    // Read before the scale is zeroed. A shadow of scale 1.5 goes to 0 and grows back to 1.5; read
    // afterwards, the target would be 0 and it would stay invisible.
    const Engine::Vector3 scale = shadow->localScale();
    shadow->gameObject()->SetActive(true);
    shadow->SetLocalScale(Engine::Vector3());
    LevelTweens::LocalScale(shadow, scale, kShadowSeconds);
  }
  if (Engine::Transform* parent = npcParent.get()) {
    // OutCubic starts fast and slows towards the top. The reference is cleared along with the owl,
    // so Hootmar() reports null afterwards.
    LevelTweens::LocalMoveY(parent, kOwlStartHeight, kOwlLeaveSeconds, Engine::Ease::OutCubic)->callbacks().onComplete = [self] {
      if (!self) return;
      if (Engine::GameObject* owl = self->_hootmar.get()) Engine::Object::Destroy(owl);
      self->_hootmar = nullptr;
    };
  }
}

// Decides between viewing and opening. With the global on, everyone opens the crate; with it off
// or not found, members open it and others get the viewer.
void RoomAirdropItem::OnCrateTapped(Touchable*) {
  if (!_readyForTap || !_airdropData) return;
  if (!GlobalChartData::GetBoolWithDefID(kFomoGlobal, false) && !AirdropTapperIsMember()) {
    Dbg::Log("#Airdrop# crate of drop " + Invariant::ToString(_airdropData->dropId) + " shown in the item viewer");
    UI_Popup_ItemViewer::OpenWindow(Data());
    UI_Popup_ItemViewer::SetupCustomButton(LocalizationChartData::GetString(kViewerButtonText), {});
    // Returns before _exploded is set, so the viewer can be opened again and the crate stays
    // available to a later tap that qualifies.
    return;
  }
  if (_exploded) return;
  // Set before the delayed redeem is scheduled, so further taps during the one-second wait cannot
  // schedule another.
  _exploded = true;
  Dbg::Log("#Airdrop# crate of drop " + Invariant::ToString(_airdropData->dropId) + " opened");
  if (Engine::Transform* box = crate.get()) Engine::Object::Destroy(box->gameObject());
  if (Engine::GameObject* burst = groupCrateExplode.get()) burst->SetActive(true);
  if (audioExplode) audioExplode->PlayAtPosition(transform()->position());
  // Land has already done this for a delivered crate; one that was set up as landed never ran
  // Land, so its emission ends here.
  StopAirdropEmission(fxTarget);
  const Engine::Ref<RoomAirdropItem> self(this);
  CoreSceneBehaviourExtensions::DoAfterWait(this, kRedeemDelaySeconds, [self] {
    if (self) self->RedeemGift();
  });
  ShowPrize();
}

// Safe to repeat: the component test near the end keeps a second call from adding another
// animation.
void RoomAirdropItem::ShowPrize() {
  Engine::GameObject* prize = _spawnedPrize.get();
  if (!prize) return;
  prize->SetActive(true);
  if (Engine::UIPanel* panel = panel2DItem.get()) {
    panel->gameObject()->SetActive(true);
    // Moved under the prize so that a flat item picture bobs and spins with it, as a model does.
    panel->transform()->SetParent(prize->transform(), true);
  }
  using MiniGames::IceCavern::IceCavernCollectableSimpleAnimate;
  if (prize->GetComponent<IceCavernCollectableSimpleAnimate>()) return;
  auto* animate = prize->AddComponent<IceCavernCollectableSimpleAnimate>();
  animate->rotationAxis = IceCavernCollectableSimpleAnimate::Axis::Y;
  animate->rotationSpeed = kPrizeSpinSpeed;
  animate->bobHeight = kPrizeBobHeight;
  // Matches the zero local position given in SpawnItem, so the bob is centred on the holder.
  animate->initialHeight = 0;
}

// Ends the crate's own part. The redeem success event is what makes RoomAirdropHandler clear the
// crate, so it is not destroyed here.
void RoomAirdropItem::RedeemGift() {
  if (_airdropData) AirdropManager::RedeemAirdrop(*_airdropData);
  if (UI_Popup_ItemViewer::isOpen) UI_Popup_ItemViewer::CloseWindow();
}
