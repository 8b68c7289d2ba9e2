#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace Engine {

// A copy starts fresh: no events delivered yet, no routines; the enabled flag is a field and is copied.
Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_), frameEvents_(other.frameEvents_) {}

Behaviour::~Behaviour() {
  if ((slots_[0] >= 0 || slots_[1] >= 0 || slots_[2] >= 0) && Runtime::Exists()) Runtime::Current().OnBehaviourFreed({}, this);
  isBehaviour_ = false;  // what is left is a component being destroyed
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && enableDelivered_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (gameObject()) Runtime::Current().OnBehaviourEnabledChanged({}, this);
}

void Behaviour::SetFrameEvents(uint8_t events) { frameEvents_ = events; }

Coroutine Behaviour::StartCoroutine(Routine routine) {
  return Runtime::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) { Runtime::Current().routines().Stop(routine); }

void Behaviour::StopAllCoroutines() {
  if (routineCount_ > 0) Runtime::Current().routines().StopAll(this);
}

}  // namespace Engine
