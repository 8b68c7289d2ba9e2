/*
 * Runs the fog fade as a small state machine stepped by Update. Entering a state through
 * SetCurrentState restarts both clocks: startTime, from which the fades measure progress, and
 * timer, which the idle wait adds up. Blend writes the mixed fog straight to the global render
 * settings, so the fog belongs to the scene and not to this object.
 */
#include "dens/DenFogAdjust.h"

#include "engine/BundleTypes.h"
#include "engine/Light.h"
#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"

Engine::MemberTable DenFogAdjust::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenFogAdjust>("DenFogAdjust")
      .Field("transitionSpeed", &DenFogAdjust::transitionSpeed)
      .Field("waitTime", &DenFogAdjust::waitTime)
      .Field("initialFogColor", &DenFogAdjust::initialFogColor)
      .Field("initialFogStart", &DenFogAdjust::initialFogStart)
      .Field("initialFogEnd", &DenFogAdjust::initialFogEnd)
      .Field("endFogColor", &DenFogAdjust::endFogColor)
      .Field("endFogStart", &DenFogAdjust::endFogStart)
      .Field("endFogEnd", &DenFogAdjust::endFogEnd)
      .Field("startTime", &DenFogAdjust::startTime)
      .Field("fadingIn", &DenFogAdjust::fadingIn)
      .Field("timer", &DenFogAdjust::timer)
      .Field("stageTracker", &DenFogAdjust::stageTracker)
      .Field("_currentState", &DenFogAdjust::_currentState)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DenFogAdjust);

void DenFogAdjust::SetCurrentState(FadeState state) {
  _currentState = state;
  fadingIn = true;
  startTime = Engine::Time::time();
  timer = 0;
}

// Enabling again restarts the whole cycle from the initial fog, whichever state it was in.
void DenFogAdjust::OnEnable() { SetCurrentState(FadeState::Init); }

void DenFogAdjust::Blend(const Engine::Color& fromColor, float fromStart, float fromEnd, const Engine::Color& toColor,
                         float toStart, float toEnd, float t) {
  // Colour and distances are mixed linearly: a start distance going from 10 to 30 at t 0.25
  // becomes 15.
  Engine::RenderSettings::SetFogColor({fromColor.r + (toColor.r - fromColor.r) * t,
                                       fromColor.g + (toColor.g - fromColor.g) * t,
                                       fromColor.b + (toColor.b - fromColor.b) * t,
                                       fromColor.a + (toColor.a - fromColor.a) * t});
  Engine::RenderSettings::SetFogStartDistance(fromStart + (toStart - fromStart) * t);
  Engine::RenderSettings::SetFogEndDistance(fromEnd + (toEnd - fromEnd) * t);
}

void DenFogAdjust::Update() {
  // With a speed of 0.5, p is 0.5 after one second and reaches 1 after two. A speed of 0 keeps p
  // at 0, so the fade in never ends.
  const float p = (Engine::Time::time() - startTime) * transitionSpeed;
  const float t = Engine::Mathf::Clamp01(p);
  switch (_currentState) {
    case FadeState::Init:
      // Init lasts a single update and restarts the clock, so the fade in starts from t 0 on the
      // next one.
      SetCurrentState(FadeState::FadeIn);
      break;
    case FadeState::FadeIn:
      Blend(initialFogColor, initialFogStart, initialFogEnd, endFogColor, endFogStart, endFogEnd, t);
      // The unclamped p decides the end, after Blend has already used t = 1, so the fog lands
      // exactly on the end values before the wait starts.
      if (p >= 1) SetCurrentState(FadeState::Idle);
      break;
    case FadeState::Idle:
      timer += Engine::Time::deltaTime();
      if (timer > waitTime) SetCurrentState(FadeState::FadeOut);
      break;
    case FadeState::FadeOut:
      // No state follows: once t is 1, each update writes the initial fog again until the
      // component is disabled or put in another state.
      Blend(endFogColor, endFogStart, endFogEnd, initialFogColor, initialFogStart, initialFogEnd, t);
      break;
  }
}
