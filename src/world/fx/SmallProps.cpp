/*
 * Holds five independent scene behaviours that share no state. The cloud stack and the reversed
 * timeline advance in Update, while the shake runs as a routine on the global runner. The clock
 * and the dinosaur switch do their work once, when started or enabled. PlayBackward needs the
 * director that Start looks up, and does nothing before that.
 */
#include "world/fx/SmallProps.h"

#include <chrono>
#include <ctime>

#include "core/routines/GCR.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/PlayableDirector.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"

std::vector<float> CloudStack::CopyHeights() const {
  std::vector<float> out;
  const int n = horizontalStackSize;
  if (n < 1) return out;
  // With cloudHeight 8 and 4 copies the step is 1 and the heights are 2, 1, 0 and -1, from top to
  // bottom.
  const float step = cloudHeight / static_cast<float>(n) * 0.5f;
  for (int i = 0; i < n; ++i) out.push_back(step * static_cast<float>(n) * 0.5f - step * static_cast<float>(i));
  return out;
}

void CloudStack::Update() {
  const int n = horizontalStackSize;
  offset = n > 0 ? cloudHeight / static_cast<float>(n) * 0.5f : 0;
  if (n < 1) return;
  Engine::Transform* t = transform();
  for (float height : CopyHeights()) {
    // The copies are spread along world up, so tilting the object turns each copy but not the
    // stack.
    matrix = Engine::Matrix4x4::TRS(t->position() + Engine::Vector3::up() * height, t->rotation(), t->localScale());
    Engine::Graphics::DrawMesh(cloudMesh.get(), matrix, cloudMaterial.get(), layer, cloudCamera.get(), 0, nullptr, true,
                               false, false);
  }
}

void ShakeObject::Start() { _originalPos = transform()->localPosition(); }

void ShakeObject::RequestShake(float duration, float magnitude) {
  // A request during a shake is dropped; otherwise a shaken position would be stored as the one to
  // return to.
  if (_isShaking) return;
  _originalPos = transform()->localPosition();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(Shake(this, duration, magnitude));
}

Engine::Routine ShakeObject::Shake(Engine::Ref<ShakeObject> self, float duration, float magnitude) {
  if (!self) co_return;
  self->_isShaking = true;
  self->transform()->SetLocalPosition(self->_originalPos);
  float elapsed = 0;
  while (elapsed < duration) {
    // Resolved again after each yield, because the runner keeps the routine going even if the
    // object is destroyed meanwhile.
    ShakeObject* me = self.get();
    if (!me) co_return;
    me->transform()->SetLocalPosition({Engine::Random::Range(-magnitude, magnitude), Engine::Random::Range(-magnitude, magnitude),
                                       me->_originalPos.z});
    elapsed += Engine::Time::deltaTime();
    co_yield nullptr;
  }
  if (ShakeObject* me = self.get()) {
    me->transform()->SetLocalPosition(me->_originalPos);
    me->_isShaking = false;
  }
}

void ReverseTimeline::Start() { _director = gameObject()->GetComponent<Engine::PlayableDirector>(); }

void ReverseTimeline::PlayBackward(double from) {
  Engine::PlayableDirector* director = _director.get();
  if (!director) return;
  // Ends the director's own playback, so that from here Update alone moves the time. For a 4 s
  // timeline and `from` 0, the start is 3.99.
  director->Stop();
  if (from <= 0) from = director->duration();
  director->SetTime(from - 0.01);
  director->Evaluate();
  reverse = true;
}

void ReverseTimeline::Update() {
  Engine::PlayableDirector* director = _director.get();
  if (!reverse || !director) return;
  // Clamped so that the last step shows exactly time 0 before the director stops.
  const double next = std::max(0.0, director->time() - Engine::Time::deltaTime());
  director->SetTime(next);
  director->Evaluate();
  if (next <= 0) {
    director->Stop();
    reverse = false;
  }
}

void FX_SyncClockRealtime::SyncTo(int hour, int minute) {
  Engine::Animation* clock = gameObject()->GetComponent<Engine::Animation>();
  if (!clock) return;
  for (Engine::AnimationState* state : clock->states()) {
    const float length = state->length();
    // 43200 s is twelve hours, so one pass of the clip is one turn of the dial. At 15:30 the time
    // is 210 of 720 minutes, which is 3.5 s into a 12 s clip.
    state->speed = length / 43200.0f;
    state->time = length * static_cast<float>(minute + (hour % 12) * 60) / 720.0f;
  }
}

void FX_SyncClockRealtime::MStart() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  SyncTo(local.tm_hour, local.tm_min);
}

void DinoEnabler::MOnEnable() {
  bool on = SharedUtils::IsDinoLocal();
  // The level can only turn the result off, and only when its def is found and not available; an
  // unknown id leaves the dinosaur check as it was.
  if (!levelDefId.empty())
    if (auto level = LevelChartData::GetDefWithDefID(levelDefId, false); level && !level->IsAvailable()) on = false;
  for (const auto& go : _dinoEnabledGameObjects)
    if (go) CoreSharedUtils::SetActive(go.get(), on);
  for (const auto& go : _dinoDisabledGameObjects)
    if (go) CoreSharedUtils::SetActive(go.get(), !on);
  // Runs after both object lists are switched, so the callbacks meet the new state.
  for (const auto& call : on ? _onEnabledEvent : _onDisabledEvent)
    if (call) call();
}
