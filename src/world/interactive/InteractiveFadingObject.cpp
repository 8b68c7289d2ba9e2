#include "world/interactive/InteractiveFadingObject.h"

#include <algorithm>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/GetLayer.h"
#include "util/SharedUtils.h"
#include "world/PlayerCamera.h"

Engine::MemberTable InteractiveFadingObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveFadingObject>("InteractiveFadingObject")
      .Field("fadingShader", &InteractiveFadingObject::fadingShader)
      .Field("gameObjectToFade", &InteractiveFadingObject::gameObjectToFade)
      .Field("gameObjectsToFade", &InteractiveFadingObject::gameObjectsToFade)
      .Field("noFade", &InteractiveFadingObject::noFade)
      .Field("detectCameraInBound", &InteractiveFadingObject::detectCameraInBound)
      .Field("overridePlayerCamera", &InteractiveFadingObject::overridePlayerCamera)
      .Field("disableFadeWhenSliding", &InteractiveFadingObject::disableFadeWhenSliding)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveFadingObject);

InteractiveFadingObject::InteractiveFadingObject(const InteractiveFadingObject& other)
    : Interactive(other), fadingShader(other.fadingShader), gameObjectToFade(other.gameObjectToFade),
      gameObjectsToFade(other.gameObjectsToFade), noFade(other.noFade), detectCameraInBound(other.detectCameraInBound),
      overridePlayerCamera(other.overridePlayerCamera), disableFadeWhenSliding(other.disableFadeWhenSliding) {}

void InteractiveFadingObject::FadeOut() {
  _desiredAlpha = _alphaMin;
  _timeBeforeFadeIn = kFadeInDelay;
}

Engine::Camera* InteractiveFadingObject::camera() const {
  if (overridePlayerCamera) return overridePlayerCamera.get();
  if (PlayerCamera* player = PlayerCamera::instance()) return player->CachedCamera();
  return nullptr;
}

void InteractiveFadingObject::MAwake() { SharedUtils::SetLayer(gameObject(), GetLayer::FadingObject(), true); }

void InteractiveFadingObject::MStart() {
  if (gameObjectToFade) Collect(gameObjectToFade.get());
  else if (gameObjectsToFade.empty()) Collect(gameObject());
  for (const auto& entry : gameObjectsToFade)
    if (entry) Collect(entry.get());
}

void InteractiveFadingObject::Collect(Engine::GameObject* object) {
  for (Engine::Renderer* renderer : object->GetComponentsInChildren<Engine::Renderer>(true)) {
    Engine::GameObject* holder = renderer->gameObject();
    Engine::Collider* trigger = holder->GetComponent<Engine::Collider>();
    if (!trigger) trigger = holder->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    _collider = trigger;
    // Each renderer once, with its shaders: the look change walks the same order back.
    if (std::find(_renderers.begin(), _renderers.end(), Engine::Ref<Engine::Renderer>(renderer)) != _renderers.end())
      continue;
    for (Engine::Material* material : renderer->materials()) {
      _initialShaders.emplace_back(material->shader());
      _materials.emplace_back(material);
    }
    _renderers.emplace_back(renderer);
  }
}

void InteractiveFadingObject::OnTriggerEnter(Engine::Collider*) { FadeOut(); }

void InteractiveFadingObject::OnTriggerStay(Engine::Collider*) {
  const float now = Engine::Time::time();
  if (now <= _stayTimeStep) return;
  _stayTimeStep = now;
  FadeOut();
}

void InteractiveFadingObject::MUpdate() {
  Avatar_Local* local = Avatar_Local::instance();
  Actor_Mover_World* mover = local ? local->Mover() : nullptr;
  if (!mover) return;
  const ActorMoverState state = mover->State();
  Step(Engine::Time::deltaTime(), state == ActorMoverState::Slide || state == ActorMoverState::SlideTransition);
}

void InteractiveFadingObject::Step(float deltaTime, bool localSliding) {
  if (disableFadeWhenSliding && localSliding) {
    _desiredAlpha = _alphaMax;
  } else if (_timeBeforeFadeIn > 0) {
    _timeBeforeFadeIn -= deltaTime;
    if (_timeBeforeFadeIn <= 0) _desiredAlpha = _alphaMax;
  }
  if (detectCameraInBound && _collider)
    if (Engine::Camera* lens = camera()) {
      const Engine::Vector3 at = lens->transform()->position();
      if ((_collider->ClosestPoint(at) - at).sqrMagnitude() < kCameraInsideSqr) FadeOut();
    }
  _alpha = noFade ? _desiredAlpha : Engine::Mathf::MoveTowards(_alpha, _desiredAlpha, kAlphaPerSecond * deltaTime);
  _desiredObjectsFaded = _alpha < kFadedBelow;
  if (_desiredObjectsFaded != _currentObjectsFaded) {
    if (!noFade) SetFadedLook(_desiredObjectsFaded);
    _currentObjectsFaded = _desiredObjectsFaded;
  }
  if (_currentObjectsFaded && !noFade)
    for (const auto& material : _materials)
      if (material) {
        Engine::Color color = material->color();
        color.a = _alpha;
        material->SetColor(color);
      }
  if (noFade) {
    // The own object stays active (its update brings it back): its renderers are switched.
    for (Engine::Renderer* renderer : gameObject()->GetComponentsInChildren<Engine::Renderer>(true))
      renderer->SetEnabled(!_currentObjectsFaded);
    for (const auto& entry : gameObjectsToFade)
      if (entry) entry->SetActive(!_currentObjectsFaded);
  }
}

void InteractiveFadingObject::SetFadedLook(bool faded) {
  for (size_t i = 0; i < _materials.size(); ++i) {
    Engine::Material* material = _materials[i].get();
    if (!material) continue;
    if (faded) {
      material->SetShader(fadingShader.get());
      material->SetRenderQueue(kFadedRenderQueue);
    } else {
      material->SetShader(_initialShaders[i].get());
    }
  }
}
