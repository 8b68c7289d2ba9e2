/*
 * Manages post-processing effects on the player camera through one active controller. Start claims
 * the static instance, loads the tuning data and waits for the camera before it asks for the main
 * look. ActivateEffect checks the global switch and the level, creates the effects from the
 * templates when there is no colour grading yet, and then applies a look. DeactivateEffect
 * switches grading and bloom off but keeps the components for the next activation, while
 * DestroyEffect drops them so that the next activation builds them anew.
 */
#include "world/fx/PhantomInvasionPostProcessController.h"

#include <nlohmann/json.hpp>

#include "actors/DenView.h"
#include "core/CorePlatformManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/LevelDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ImageEffects.h"
#include "engine/JsonUtility.h"
#include "engine/MemberTableBuilder.h"
// The quality records are the phantom adventure's tuning data, read from its mini-game def.
#include "minigames/phantomadventure/PhDData.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"
#include "world/fx/PlayerCameraFX.h"

using MiniGames::PhD::PhDData;
using MiniGames::PhD::PostProcessingSettings;

Engine::MemberTable PhantomInvasionPostProcessController::MakeMemberTable() {
  using C = PhantomInvasionPostProcessController;
  return Engine::MemberTableBuilder<C>("PhantomInvasionPostProcessController")
      .Field("colorGradingStub", &C::colorGradingStub)
      .Field("bloomStub", &C::bloomStub)
      .Field("beautifyStub", &C::beautifyStub)
      .Field("battleBloomIntensity", &C::battleBloomIntensity)
      .Field("battleBloomThreshold", &C::battleBloomThreshold)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PhantomInvasionPostProcessController);

PhantomInvasionPostProcessController::PhantomInvasionPostProcessController() = default;
PhantomInvasionPostProcessController::~PhantomInvasionPostProcessController() = default;
// Copies the templates and battle numbers alone. The effects already added to the camera stay with
// the source, and the copy starts with its own default state.
PhantomInvasionPostProcessController::PhantomInvasionPostProcessController(
    const PhantomInvasionPostProcessController& other)
    : SceneBehaviour(other),
      colorGradingStub(other.colorGradingStub),
      bloomStub(other.bloomStub),
      beautifyStub(other.beautifyStub),
      battleBloomIntensity(other.battleBloomIntensity),
      battleBloomThreshold(other.battleBloomThreshold) {}

// The statics outlive every controller; with _data still set, LoadData would return at once and
// keep the old tuning data.
void PhantomInvasionPostProcessController::ResetStatics() {
  instance_ = nullptr;
  _globalAllowEffect = false;
  _data = nullptr;
  _dataHasSettings = false;
}

void PhantomInvasionPostProcessController::LoadData() {
  if (_data) return;
  // Assigned before the def is looked up, so without a def _data still holds default values, the
  // wait in Start can finish, and _dataHasSettings stays false.
  _data = std::make_shared<PhDData>();
  const auto def = MiniGameChartData::GetDefWithDefID(kDataDef, false);
  if (!def) return;
  Engine::JsonUtility::FromJsonOverwrite(def->gameDataJson, PhDData::StaticMembers(), _data.get());
  const auto logic = def->Logic();
  // Parsing leaves defaults where a key is absent, so the parsed object cannot tell missing
  // settings from real ones; the raw logic can.
  _dataHasSettings = logic && logic->contains("_androidPlatformPP");
}

void PhantomInvasionPostProcessController::Start() {
  if (instance_) {
    // Marks this controller so that its OnDestroy leaves the first one's instance and effects
    // alone.
    inert_ = true;
    return;
  }
  instance_ = this;
  LoadData();
  Engine::Ref<PhantomInvasionPostProcessController> self(this);
  // The effects are added to the camera's object, so activation waits for the camera. The Ref lets
  // the callback notice that the controller was destroyed during the wait.
  OV::Waiters::WaitController::DoAfter([] { return PlayerCamera::instance() != nullptr && _data != nullptr; },
                          [self] {
                            if (self) self->ActivateEffect(true, false);
                          });
}

void PhantomInvasionPostProcessController::OnDestroy() {
  if (inert_ || instance_.get() != this) return;
  DeactivateEffect();
  instance_ = nullptr;
}

void PhantomInvasionPostProcessController::SetEffectAllowed(bool allowed) {
  // Set before the calls because ActivateEffect reads it: with false that call returns at once,
  // and the effects are then switched off below.
  _globalAllowEffect = allowed;
  if (PhantomInvasionPostProcessController* controller = Instance()) controller->ActivateEffect(true, false);
  if (!allowed)
    if (PhantomInvasionPostProcessController* controller = Instance()) controller->DeactivateEffect();
}

bool PhantomInvasionPostProcessController::LevelAllowsEffect() {
  if (DenView::Loaded()) return false;
  RoomManager* room = RoomManager::instance();
  const std::string level = room ? room->CurrentLevelID() : std::string();
  if (level == "84276" || level == "17317") return true;
  // A level without a def does not get the effect.
  const auto def = LevelChartData::GetDefWithDefID(level, false);
  return def && def->isTopLevel;
}

void PhantomInvasionPostProcessController::ActivateEffect(bool useMainLook, bool bypassLevelCheck) {
  if (!_globalAllowEffect || !(bypassLevelCheck || LevelAllowsEffect())) return;
  _isActive = true;
  // Colour grading stands for the whole set here. Where the quality settings leave it out, each
  // activation goes through SetupByQuality again, whose checks for existing effects prevent a
  // second bloom or enhancement component.
  if (!_colorGrading) {
    SetupByQuality();
  } else {
    _colorGrading->SetEnabled(true);
    if (_bloom) _bloom->SetEnabled(true);
  }
  if (useMainLook) MainLook();
  else BattleLook();
}

void PhantomInvasionPostProcessController::SetupByQuality() {
  // Without settings in the def neither the templates nor the camera are touched, so default
  // values never pass for tuning.
  if (!_data || !_dataHasSettings) return;
  const PostProcessingSettings* settings = nullptr;
  switch (CorePlatformManager::DeviceQuality()) {
    // Default and Unsupported share the low settings, so a device without a known quality gets the
    // lowest of the three sets.
    case DeviceQualityLevel::Default:
    case DeviceQualityLevel::Unsupported:
    case DeviceQualityLevel::Lowest:
    case DeviceQualityLevel::Low:
      settings = &_data->_androidPlatformPP.lowQuality;
      break;
    case DeviceQualityLevel::Medium:
      settings = &_data->_androidPlatformPP.mediumQuality;
      break;
    case DeviceQualityLevel::High:
    case DeviceQualityLevel::Highest:
      settings = &_data->_androidPlatformPP.highQuality;
      break;
  }
  if (!settings) return;
  // The templates are switched first because their enabled state decides below which effects are
  // added, and GetPostProcessing reports that same state.
  if (colorGradingStub) colorGradingStub->SetEnabled(settings->useColorGrading);
  if (bloomStub) bloomStub->SetEnabled(settings->useBloom);
  if (beautifyStub) beautifyStub->SetEnabled(settings->useBeautify);
  PlayerCamera* camera = PlayerCamera::instance();
  Engine::Camera* rendering = camera ? camera->CachedCamera() : nullptr;
  Engine::GameObject* target = rendering ? rendering->gameObject() : nullptr;
  // Without a camera just the templates have changed; a later call can still add the effects.
  if (target) {
    if (colorGradingStub && colorGradingStub->enabled() && !_colorGrading) {
      _colorGrading = target->AddComponent<Engine::ColorGradingEffect>();
      _colorGrading->SetEnabled(colorGradingStub->enabled());
      _colorGrading->CopyUserSettingsFrom(*colorGradingStub);
    }
    if (bloomStub && bloomStub->enabled() && !_bloom) {
      _bloom = target->AddComponent<Engine::BloomEffect>();
      _bloom->SetEnabled(bloomStub->enabled());
      _bloom->CopyUserSettingsFrom(*bloomStub);
    }
    if (beautifyStub && beautifyStub->enabled() && !_beautify) {
      _beautify = target->AddComponent<Engine::EnhancementEffect>();
      _beautify->SetEnabled(beautifyStub->enabled());
      _beautify->CopyUserSettingsFrom(*beautifyStub);
    }
  }
  // Repeated for effects that existed before this call, which the creation steps above skip.
  if (_colorGrading) _colorGrading->SetEnabled(settings->useColorGrading);
  if (_bloom) _bloom->SetEnabled(settings->useBloom);
  if (_beautify) _beautify->SetEnabled(settings->useBeautify);
}

void PhantomInvasionPostProcessController::MainLook() {
  // Takes effect at once, whereas BattleLook needs half a second to bring the blend to 1.
  if (_colorGrading) _colorGrading->blend = 0;
  if (_bloom && bloomStub) {
    // Read back from the template, which undoes the battle numbers and picks up whatever
    // SetPostProcessingProfile stored there.
    _bloom->intensity = bloomStub->intensity;
    _bloom->threshold = bloomStub->threshold;
  }
}

void PhantomInvasionPostProcessController::BattleLook() {
  if (_colorGrading) PlayerCameraFX::TweenGradingBlend(_colorGrading.get(), 1, 0.5f);
  if (_bloom) {
    _bloom->intensity = battleBloomIntensity;
    _bloom->threshold = battleBloomThreshold;
  }
}

void PhantomInvasionPostProcessController::DeactivateEffect() {
  _isActive = false;
  if (_colorGrading) _colorGrading->SetEnabled(false);
  if (_bloom) _bloom->SetEnabled(false);
  PlayerCamera* camera = PlayerCamera::instance();
  if (Engine::Camera* rendering = camera ? camera->CachedCamera() : nullptr)
    rendering->depthTextureMode = Engine::DepthTextureMode::None;
}

void PhantomInvasionPostProcessController::ToggleEffect(bool useMainLook, bool bypassLevelCheck) {
  // Restarts more than it toggles: an active effect is switched off first, but ActivateEffect is
  // called in both cases, so the effect ends up on when its checks pass.
  if (_isActive) DeactivateEffect();
  ActivateEffect(useMainLook, bypassLevelCheck);
}

void PhantomInvasionPostProcessController::SetPostProcessingProfile(Engine::Texture* lookupTexture,
                                                                    float bloomIntensity, float bloomThreshold) {
  // Writes to the live effect and to its template. With the live one alone, the next MainLook
  // would bring back the template's old bloom, and effects created later would copy the old
  // values.
  for (Engine::ColorGradingEffect* grading : {_colorGrading.get(), colorGradingStub.get()})
    if (grading) grading->lookupTexture = lookupTexture;
  for (Engine::BloomEffect* bloom : {_bloom.get(), bloomStub.get()}) {
    if (!bloom) continue;
    bloom->intensity = bloomIntensity;
    bloom->threshold = bloomThreshold;
  }
}

PostProcessingSettings PhantomInvasionPostProcessController::GetPostProcessing() const {
  PostProcessingSettings settings;
  settings.useColorGrading = colorGradingStub && colorGradingStub->enabled();
  settings.useBloom = bloomStub && bloomStub->enabled();
  settings.useBeautify = beautifyStub && beautifyStub->enabled();
  return settings;
}

void PhantomInvasionPostProcessController::DestroyEffect() {
  if (_colorGrading) Engine::Object::Destroy(_colorGrading.get());
  if (_bloom) Engine::Object::Destroy(_bloom.get());
  if (_beautify) Engine::Object::Destroy(_beautify.get());
  // Cleared at once so that the next ActivateEffect finds no grading and sets everything up again.
  _colorGrading = nullptr;
  _bloom = nullptr;
  _beautify = nullptr;
}
