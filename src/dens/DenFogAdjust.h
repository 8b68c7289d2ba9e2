#pragma once
// Fades the scene's fog once per enabling: from the initial colour and distances to the end ones
// (transitionSpeed fades per second), waits waitTime at the end fog, then fades back to the
// initial fog and stays there.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"

class DenFogAdjust final : public SceneBehaviour {
  KVRT_TYPE(DenFogAdjust, SceneBehaviour, "DenFogAdjust")
  KVRT_MEMBERS(DenFogAdjust)

 public:
  enum class FadeState : int32_t { Init = 0, FadeIn = 1, Idle = 2, FadeOut = 3 };

  DenFogAdjust() = default;
  DenFogAdjust(const DenFogAdjust& other) = default;

  float transitionSpeed = 0;
  float waitTime = 0;
  Engine::Color initialFogColor;
  float initialFogStart = 0;
  float initialFogEnd = 0;
  Engine::Color endFogColor;
  float endFogStart = 0;
  float endFogEnd = 0;
  float startTime = 0;
  bool fadingIn = true;
  float timer = 0;
  float stageTracker = 0;  // not used

  FadeState CurrentState() const { return _currentState; }
  // Jumps to a phase and restarts the phase clock.
  void SetCurrentState(FadeState state);

  void OnEnable() override;
  void Update() override;

 private:
  void Blend(const Engine::Color& fromColor, float fromStart, float fromEnd, const Engine::Color& toColor, float toStart,
             float toEnd, float t);
  FadeState _currentState = FadeState::Init;
};
