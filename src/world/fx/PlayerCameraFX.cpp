/*
 * Shows an effect prefab under a camera and picks it from status effects, weather and the level.
 * CheckStatusEffectsAndSetFX makes the choice on enable; message handlers and Update change it
 * later. Each choice leads to a coroutine that loads the prefab and passes it to SetCameraFX,
 * which replaces the copy in _cameraFX and moves its colour grading and bloom onto the camera's
 * own object. RemoveCameraFX takes them away again. currentBundleID names the last requested
 * effect, and _wasRaining records whether the present rain has been dealt with.
 */
#include "world/fx/PlayerCameraFX.h"

#include <algorithm>
#include <array>
#include <utility>
#include <nlohmann/json.hpp>

#include "actors/DenView.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/CorePlatformManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/WorldFeatureDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/StatusEffectChartData.h"
// The avatar viewer walks the local player's status effects, kept by the status effect manager.
#include "economy/StatusEffectManager.h"
#include "engine/BundleTypes.h"
#include "engine/ImageEffects.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Tween.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "core/messaging/EventID.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/replies/potion/PotionMessages.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/SharedUtils.h"
#include "world/LevelBase.h"
#include "world/RoomManager.h"
#include "world/fx/PhantomInvasionPostProcessController.h"
#include "world/fx/PlayerCameraFx_Audio.h"

using Engine::GameObject;
using Engine::Ref;

Engine::MemberTable PlayerCameraFX::MakeMemberTable() {
  return Engine::MemberTableBuilder<PlayerCameraFX>("PlayerCameraFX")
      .Field("cameraType", &PlayerCameraFX::cameraType)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PlayerCameraFX);

namespace {

constexpr const char* kAvatarViewerColorGlobal = "54942";
constexpr const char* kSnowlessWinterLevel = "1449";
constexpr const char* kLogicKey = "camfxbundleid";
// In a level outside this list _updateRainWeatherFx is false, so Update does not follow the
// weather.
constexpr std::array<const char*, 10> kRainLevels = {"37842", "57093", "1433", "1434", "1446",
                                                     "1438", "1454", "1453", "1448", "17317"};

std::string CurrentLevelID() {
  RoomManager* room = RoomManager::instance();
  return room ? room->CurrentLevelID() : std::string();
}

// The level's own effect is available: its calendar, or the snow rule for the snow effect.
bool LevelEffectAvailable(const LevelBase& level) {
  if (level.fxBundleID.empty()) return false;
  // Snow is decided by the weather alone, before any calendar is read; the snowless level passes
  // false here.
  if (level.fxBundleID == PlayerCameraFX::kSnowFX) return SharedUtils::IsSnowing(CurrentLevelID() != kSnowlessWinterLevel);
  // An empty id or "-1" means no calendar limit, while a set id whose def is not found makes the
  // effect unavailable.
  if (!level.fxCalendarID.empty() && level.fxCalendarID != "-1") {
    const auto calendar = CalendarChartData::GetDefWithDefID(level.fxCalendarID, false);
    return calendar && calendar->IsAvailable();
  }
  return true;
}

int32_t LocalServerUserId() {
  const auto me = UserInfo::Me::User();
  // Gives -1 without a local user, for the comparison with a message's user id.
  return me ? me->sfsUserId() : -1;
}

std::string LogicBundleOfEffect(const std::string& effectDefId) {
  const auto def = StatusEffectChartData::GetDefWithDefID(effectDefId, false);
  return PlayerCameraFX::CamFxBundleID(def.get());
}

// The bundle-id def of a camera effect; none, logged with the id.
std::shared_ptr<BundleIDDef> CameraFXDef(const std::string& bundleID) {
  auto def = BundleIDChartData::GetDefWithDefID(bundleID, false);
  if (!def) Dbg::LogError("#CameraFX# no bundle id def " + bundleID);
  return def;
}

}  // namespace

// Counts a running load on its camera from start to end, also when the routine is dropped.
struct PlayerCameraFX::PendingLoad {
  explicit PendingLoad(Ref<PlayerCameraFX> camera) : camera_(std::move(camera)) {
    if (camera_) ++camera_->pendingLoads_;
  }
  ~PendingLoad() {
    // The Ref is tested again because the camera may have been destroyed during the load; its
    // counter must not be touched then.
    if (camera_) --camera_->pendingLoads_;
  }
  // A copy would lower the counter a second time on destruction.
  PendingLoad(const PendingLoad&) = delete;
  PendingLoad& operator=(const PendingLoad&) = delete;
  Ref<PlayerCameraFX> camera_;
};

bool PlayerCameraFX::CanRainInLevel(const std::string& levelID) {
  return std::find(kRainLevels.begin(), kRainLevels.end(), levelID) != kRainLevels.end();
}

std::string PlayerCameraFX::CamFxBundleID(const StatusEffectDef* def) {
  if (!def) return {};
  // The last argument makes parse return a discarded value instead of throwing on malformed text.
  const nlohmann::json logic = nlohmann::json::parse(def->logic, nullptr, false);
  if (logic.is_discarded()) {
    Dbg::LogWarning("#CameraFX# status effect " + def->defID + " logic is no JSON: " + def->logic);
    return {};
  }
  if (!logic.is_object()) return {};
  const auto it = logic.find(kLogicKey);
  if (it == logic.end()) return {};
  // The id may be written as a string or as an integer: "123" and 123 both give "123". Any other
  // kind counts as no effect.
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return {};
}

std::shared_ptr<Engine::Tween> PlayerCameraFX::TweenGradingBlend(Engine::ColorGradingEffect* grading, float to,
                                                                 float seconds) {
  Ref<Engine::ColorGradingEffect> target(grading);
  // A tween value has four slots, of which the 1 below uses just the first. The Ref covers a
  // grading destroyed while the tween runs: the getter then answers 1 and the setter does nothing.
  auto tween = Engine::Tween::To([target] { return Engine::TweenValue{{target ? target->blend : 1, 0, 0, 0}}; },
                                 [target](const Engine::TweenValue& v) {
                                   if (target) target->blend = v.v[0];
                                 },
                                 Engine::TweenValue{{to, 0, 0, 0}}, 1, seconds);
  tween->SetEase(Engine::Ease::Linear);
  return tween;
}

void PlayerCameraFX::SetCameraFXWithBundleID(const std::string& bundleID, bool fadeInColor) {
  auto def = CameraFXDef(bundleID);
  if (!def) return;
  // Runs on the shared runner, so the load does not depend on this object being active;
  // StartDefRoutine uses the component's own coroutine and starts nothing on an inactive object.
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(SetCameraFXWithBundleIDDef(Ref<PlayerCameraFX>(this), std::move(def), fadeInColor));
}

void PlayerCameraFX::StartDefRoutine(const std::string& bundleID, bool fadeInColor) {
  auto def = CameraFXDef(bundleID);
  if (!def) return;
  if (gameObject() && gameObject()->activeInHierarchy())
    StartCoroutine(SetCameraFXWithBundleIDDef(Ref<PlayerCameraFX>(this), std::move(def), fadeInColor));
}

Engine::Routine PlayerCameraFX::SetCameraFXWithBundleIDDef(Ref<PlayerCameraFX> self, std::shared_ptr<BundleIDDef> def,
                                                           bool fadeInColor) {
  if (!self || !def) co_return;
  // Set before the load, so until it finishes this names the requested effect while _cameraFX may
  // still hold the previous one.
  self->currentBundleID = def->defID;
  // Shared with the callback, so the slot stays valid even if the routine is dropped before the
  // load answers.
  auto loaded = std::make_shared<Ref<GameObject>>();
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  if (cache && self->gameObject()) {
    Engine::Routine load = cache->GetCachedObject<GameObject>(def->path, self->gameObject(), BundleLoadType::LoadAsset,
                                                              BundleQueue::Default,
                                                              [loaded](GameObject* object) { *loaded = object; });
    // Lives across the yield: pendingLoads_ stays above 0 while the load is running, and Update
    // does not start another one for the same rain.
    PendingLoad pending(self);
    co_yield std::move(load);
  }
  // The camera can be destroyed while the routine is suspended.
  if (!self) co_return;
  GameObject* effect = loaded->get();
  // Update reads this to avoid requesting a failing rain effect again in every frame.
  self->lastLoadFailed_ = !effect;
  if (!effect) {
    Dbg::LogError("#CameraFX# effect " + def->defID + " did not load from " + def->path);
    co_return;
  }
  // The prefab's own local placement is passed on, so the copy sits relative to the camera as it
  // was authored.
  Engine::Transform* t = effect->transform();
  self->SetCameraFX(effect, fadeInColor, t->localPosition(), t->localRotation(), t->localScale());
}

void PlayerCameraFX::SetCameraFX(GameObject* effect, bool fadeInColor, Engine::Vector3 localPosition,
                                 Engine::Quaternion localRotation, Engine::Vector3 localScale) {
  if (!effect || !gameObject()) return;
  GameObject* copy = GameObject::Instantiate(*effect, transform());
  copy->transform()->SetLocalPosition(localPosition);
  copy->transform()->SetLocalRotation(localRotation);
  copy->transform()->SetLocalScale(localScale);
  const int playerLayer = Engine::LayerMask::NameToLayer("Player");
  // A negative index means that no such layer exists, and the copy then keeps its layers.
  if (playerLayer >= 0) CoreSceneObjectExtensions::SetLayerRecursively(copy, playerLayer);

  const bool colourAllowed =
      cameraType != CameraType::AVATARVIEWER || GlobalChartData::GetBoolWithDefID(kAvatarViewerColorGlobal);
  // When this fails, the grading and bloom components stay on the copy and the camera's own ones
  // are not changed.
  if (colourAllowed && !PhantomInvasionPostProcessController::EffectAllowed()) {
    if (auto* grading = copy->GetComponentInChildren<Engine::ColorGradingEffect>(true)) {
      auto* own = gameObject()->GetComponent<Engine::ColorGradingEffect>();
      // An existing component is reused, so an effect that replaces another does not stack a
      // second grading on the camera.
      if (!own) own = gameObject()->AddComponent<Engine::ColorGradingEffect>();
      own->qualityLevel = 0;
      own->blend = grading->blend;
      own->lookupTexture = grading->lookupTexture;
      own->lookupTextureBlend = grading->lookupTextureBlend;
      own->maskTexture = grading->maskTexture;
      own->depthMask = grading->depthMask;
      own->depthMaskCurve = grading->depthMaskCurve;
      // The flower effect skips the fade if rain was already under way.
      const bool flowerInRain = _updateRainWeatherFx && currentBundleID == kFlowerFX && _wasRaining;
      if (fadeInColor && !flowerInRain) {
        // Starts at 1 and runs to the prefab's blend in a second: for a target of 0 it is at 0.5
        // half way. The target is passed as a number, so destroying the source component below
        // does not disturb the tween.
        own->blend = 1;
        TweenGradingBlend(own, grading->blend, 1.0f);
      }
      own->SetEnabled(grading->enabled());
      Engine::Object::Destroy(grading);
    }
    auto* bloom = copy->GetComponentInChildren<Engine::BloomEffect>(true);
    // At a quality value of 29 or less the bloom is not transferred and stays on the copy.
    if (bloom && static_cast<int>(CorePlatformManager::DeviceQuality()) > 29) {
      auto* own = gameObject()->GetComponent<Engine::BloomEffect>();
      if (!own) own = gameObject()->AddComponent<Engine::BloomEffect>();
      own->lensFlare = bloom->lensFlare;
      own->lensDirt = bloom->lensDirt;
      own->lensGlare = bloom->lensGlare;
      own->bokehFilter = bloom->bokehFilter;
      own->lensStarburst = bloom->lensStarburst;
      own->intensity = bloom->intensity;
      own->threshold = bloom->threshold;
      own->SetEnabled(bloom->enabled());
      Engine::Object::Destroy(bloom);
    }
  }

  // The old copy goes only now that the new one is ready, so a slow or failed load leaves the
  // previous effect in place.
  if (GameObject* previous = _cameraFX.get()) Engine::Object::Destroy(previous);
  _cameraFX = copy;
  copy->SetActive(true);
  // Becomes null for an effect without sounds, so a later fade does not reach for the previous
  // effect's stop sound.
  _cameraSfx = copy->GetComponentInChildren<PlayerCameraFx_Audio>(true);
  if (PlayerCameraFx_Audio* sounds = _cameraSfx.get()) sounds->PlayStartSfx();
  Dbg::Log("#CameraFX# " + currentBundleID + " shown on " + gameObject()->name());
}

void PlayerCameraFX::RemoveCameraFX(bool fade, const std::string& replaceWith) {
  if (!_cameraFX || !gameObject()) return;
  // The flower effect gives way to rain instead of being removed, and replaceWith is not used in
  // that case. Marking the rain as seen keeps Update from requesting the same effect again.
  if (_updateRainWeatherFx && currentBundleID == kFlowerFX && SharedUtils::IsRaining()) {
    SetCameraFXWithBundleID(kRainFX, false);
    _wasRaining = true;
    return;
  }
  float seconds = 0;
  Ref<GameObject> effect = _cameraFX;
  if (fade) {
    seconds = 1;
    if (PlayerCameraFx_Audio* sounds = _cameraSfx.get()) {
      sounds->PlayStopSfx();
      // The fade lasts at least a second and long enough for the stop sound: a length of 2.5 gives
      // 2.5 seconds, 0.4 gives 1.
      seconds = std::max(1.0f, sounds->stopAudioLength);
    }
    // The list already covers the children, hence false for Stop. Emission ends, but living
    // particles may play out before the object is destroyed.
    for (Engine::ParticleSystem* system : effect->GetComponentsInChildren<Engine::ParticleSystem>(true))
      system->Stop(false, Engine::ParticleSystemStopBehavior::StopEmitting);
    Ref<PlayerCameraFX> self(this);
    OV::Waiters::WaitController::DoAfterWait(seconds, [self, effect] {
      // Another effect may have taken over during the wait; its references must survive, and the
      // old object may already be destroyed.
      if (self && self->_cameraFX == effect) {
        self->_cameraSfx = nullptr;
        self->_cameraFX = nullptr;
      }
      if (effect) Engine::Object::Destroy(effect.get());
    });
  } else {
    _cameraSfx = nullptr;
    _cameraFX = nullptr;
    Engine::Object::Destroy(effect.get());
  }
  Dbg::Log("#CameraFX# " + currentBundleID + " removed" + (fade ? " with fade" : ""));

  auto* grading = gameObject()->GetComponent<Engine::ColorGradingEffect>();
  if (grading && !PhantomInvasionPostProcessController::EffectAllowed()) {
    Ref<Engine::ColorGradingEffect> target(grading);
    Ref<PlayerCameraFX> self(this);
    // The replacement waits for the tween's end because the callback destroys the camera's grading
    // and bloom; started earlier, it could lose the components it had just set up. Without a fade
    // seconds is 0.
    TweenGradingBlend(grading, 1, seconds)->callbacks().onComplete = [self, target, replaceWith] {
      if (!self || !self->gameObject()) return;
      if (target) Engine::Object::Destroy(target.get());
      if (auto* bloom = self->gameObject()->GetComponent<Engine::BloomEffect>()) Engine::Object::Destroy(bloom);
      if (!replaceWith.empty()) self->SetCameraFXWithBundleID(replaceWith, false);
    };
    return;
  }
  // Reached when there is no grading to fade or the invasion look owns it, so the replacement can
  // start at once.
  if (!replaceWith.empty()) SetCameraFXWithBundleID(replaceWith, false);
}

// The first match wins: a status effect that names a bundle, then rain in a rain level, then the
// level's own effect. If none applies, the shown effect is removed without a fade.
void PlayerCameraFX::CheckStatusEffectsAndSetFX() {
  StatusEffectManager* effects = StatusEffectManager::instance();
  if (!effects) return;
  if (cameraType == CameraType::AVATARVIEWER) {
    // Effects without a camera bundle are passed over, so the first one that names a bundle
    // decides.
    for (const std::string& effectId : effects->GetMyStatusEffects()) {
      const std::string bundle = LogicBundleOfEffect(effectId);
      if (!bundle.empty()) {
        StartDefRoutine(bundle, false);
        return;
      }
    }
  } else if (cameraType == CameraType::PLAYERCAM) {
    if (const std::shared_ptr<StatusEffectDef> effect = DenView::StatusEffect()) {
      const std::string bundle = CamFxBundleID(effect.get());
      if (!bundle.empty()) {
        StartDefRoutine(bundle, false);
        return;
      }
    }
  }
  if (LevelBase* level = LevelBase::instance()) {
    const bool available = LevelEffectAvailable(*level);
    _updateRainWeatherFx = CanRainInLevel(CurrentLevelID());
    if (_updateRainWeatherFx) {
      if (SharedUtils::IsRaining()) {
        // Stored on the level so that OnDenStatusEffect, which falls back to this id, returns to
        // the rain effect.
        level->fxBundleID = kRainFX;
        // Tells Update that this rain is handled; otherwise it would see a change and load the
        // effect again with a colour fade.
        _wasRaining = true;
        SetCameraFXWithBundleID(kRainFX, false);
        return;
      }
      _wasRaining = false;
    }
    if (available) {
      SetCameraFXWithBundleID(level->fxBundleID, false);
      return;
    }
  }
  if (_cameraFX) RemoveCameraFX(false, {});
}

void PlayerCameraFX::Start() {
  // OnDestroy unregisters only if this is set, since an object that never started has no listeners
  // to remove.
  listening_ = true;
  CoreMessageManager::AddListener("Network.=su", this, &PlayerCameraFX::OnStatusEffectUpdate);
  CoreMessageManager::AddListener("Network.=sr", this, &PlayerCameraFX::OnStatusEffectRemove);
  CoreMessageManager::AddListener(EventID::OnDenStatusEffectProcessed, this, &PlayerCameraFX::OnDenStatusEffect);
}

void PlayerCameraFX::OnDestroy() {
  if (!listening_) return;
  CoreMessageManager::RemoveListener("Network.=su", this, &PlayerCameraFX::OnStatusEffectUpdate);
  CoreMessageManager::RemoveListener("Network.=sr", this, &PlayerCameraFX::OnStatusEffectRemove);
  CoreMessageManager::RemoveListener(EventID::OnDenStatusEffectProcessed, this, &PlayerCameraFX::OnDenStatusEffect);
  listening_ = false;
}

// OnDisable drops the effect, so each enable has to choose again.
void PlayerCameraFX::OnEnable() { CheckStatusEffectsAndSetFX(); }

void PlayerCameraFX::OnDisable() { RemoveCameraFX(false, {}); }

void PlayerCameraFX::Update() {
  LevelBase* level = LevelBase::instance();
  if (!_updateRainWeatherFx || !level) return;
  const bool raining = SharedUtils::IsRaining();
  // Rain is marked as handled, yet nothing is shown or loading and the last load did not fail, for
  // instance after the effect was removed. Clearing the mark makes the test below treat the rain
  // as new.
  if (raining && _wasRaining && !_cameraFX && pendingLoads_ == 0 && !lastLoadFailed_) _wasRaining = false;
  if (raining != _wasRaining) {
    if (raining) {
      // Returns before _wasRaining is updated, so the change stays pending and rain starts once
      // the flower effect is gone.
      if (_cameraFX && currentBundleID == kFlowerFX) return;
      level->fxBundleID = kRainFX;
      SetCameraFXWithBundleID(kRainFX, true);
    } else if (_cameraFX && currentBundleID == kRainFX) {
      // Only the rain effect ends with the rain; another effect shown in the meantime stays.
      RemoveCameraFX(true, {});
    }
  }
  _wasRaining = raining;
}

void PlayerCameraFX::OnStatusEffectUpdate(StatusEffectUpdateMessage& message) {
  // The avatar viewer reacts to the local player's effects alone; messages about other users are
  // ignored.
  if (cameraType != CameraType::AVATARVIEWER || message.IssUserId != LocalServerUserId()) return;
  const std::string bundle = LogicBundleOfEffect(message.EffectData.defId);
  if (!bundle.empty()) StartDefRoutine(bundle, false);
}

void PlayerCameraFX::OnStatusEffectRemove(StatusEffectRemoveMessage& message) {
  if (cameraType != CameraType::AVATARVIEWER || message.IssUserId != LocalServerUserId()) return;
  // An ended effect without a camera bundle had nothing on show, so the current one is left alone.
  if (!LogicBundleOfEffect(message.EffectDefId).empty()) RemoveCameraFX(false, {});
}

void PlayerCameraFX::OnDenStatusEffect(DenStatusEffectMessage& message) {
  if (cameraType != CameraType::PLAYERCAM) return;
  if (message.StatusEffectDef) {
    const std::string bundle = CamFxBundleID(message.StatusEffectDef.get());
    if (!bundle.empty()) StartDefRoutine(bundle, false);
    // A den effect without a bundle also stops here and leaves the current camera effect as it is.
    return;
  }
  // Without a def in the message the den has no effect any more: fall back to the level's effect,
  // or remove the shown one if the level has none. If the level's effect is already current,
  // nothing is reloaded.
  if (!_cameraFX) return;
  LevelBase* level = LevelBase::instance();
  if (!level || level->fxBundleID.empty()) RemoveCameraFX(false, {});
  else if (currentBundleID != level->fxBundleID) SetCameraFXWithBundleID(level->fxBundleID, false);
}
