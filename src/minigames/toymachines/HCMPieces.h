#pragma once
// The hot cocoa machine's scene pieces. `HCMCup` shows one colour object of one cup type; a
// change to a type or colour it lacks changes nothing. `HCMLever` has three notches: a drag of
// at least `dragThreshold` of the screen diagonal moves one notch (up the screen to the lower
// one, down to the higher, clamped), a drag that moved nothing gets one more try at 2 % when it
// ends; its pose follows the notch at `leverSpeed` and the release sound plays as the pose
// crosses 0.1 or 0.6 going up, 0.9 or 0.4 going down. `HCMLights` runs one of four light shows,
// fades the main light in over a second (the shown cup brightening from `cupMinLight` with it)
// and lights the lever light of the notch the pose is nearest. `HCMPourEffect` shows the pour of
// one drink; `HCMPourAimer` follows the spout; `HCMPulse` pulses a glow's alpha.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/PointerCaster.h"
#include "engine/Routine.h"

namespace Engine {
class Animator;
class GameObject;
class Material;
class Renderer;
class Transform;
}  // namespace Engine

class HCMCup : public SceneBehaviour {
  KVRT_TYPE(HCMCup, SceneBehaviour, "HCMCup")
  KVRT_MEMBERS(HCMCup)

 public:
  struct Cup {
    KVRT_MEMBERS(Cup)

   public:
    std::vector<Engine::Ref<Engine::GameObject>> cupColors;
  };

  HCMCup() = default;
  HCMCup(const HCMCup& other) = default;

  std::vector<Cup> cups;
  int32_t cupType = 0;
  int32_t cupColorIndex = 0;

  void UpdateCupGraphics();
  void ChangeCup(int32_t type, int32_t color);
  void CycleCupColor();
  Engine::Material* GetCurrentCupMaterial() const;
  // Hides every colour object of `type` (-1: of every type).
  void HideCup(int32_t type);
  void ShowCup(int32_t type, int32_t color);
  // The number of colours of a cup type (0 for a type it lacks).
  int32_t ColorCount(int32_t type) const;
};

// Dragged through the scene camera's pointer caster: a press on its collider starts the drag,
// every frame it is held adds the pointer's move, and its end ends the drag.
class HCMLever : public SceneBehaviour, public Engine::IPointerTarget {
  KVRT_TYPE(HCMLever, SceneBehaviour, "HCMLever")
  KVRT_MEMBERS(HCMLever)

 public:
  HCMLever() = default;
  HCMLever(const HCMLever& other) = default;

  Engine::Ref<Engine::Animator> animator;
  float dragThreshold = 0.1f;
  float leverSpeed = 3;
  bool leverMovedDuringDrag = false;

  int32_t LeverState() const { return _leverState; }
  float LeverBlend() const;
  void OnDragStart();
  void OnDrag(Engine::Vector2 delta);
  void OnDragEnd();

  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ApplyDrag(float threshold);

  Engine::Vector2 _totalDrag;
  Engine::Vector2 _lastPointer;
  int32_t _leverState = 0;
  float _cachedTotalDist = 1;
  float _blend = 0;
};

class HCMLights : public SceneBehaviour {
  KVRT_TYPE(HCMLights, SceneBehaviour, "HCMLights")
  KVRT_MEMBERS(HCMLights)

 public:
  enum class LightSequence : int32_t { None = 0, One = 1, Two = 2, Three = 3, Four = 4 };

  HCMLights() = default;
  HCMLights(const HCMLights& other) = default;

  LightSequence sequence = LightSequence::None;
  LightSequence lastSequence = LightSequence::None;
  std::vector<float> sequenceBeats{0.25f, 0.25f, 0.25f, 0.25f};
  std::vector<Engine::Ref<Engine::GameObject>> lights;
  Engine::Ref<Engine::Renderer> mainLight;
  Engine::AnimationCurve lightOnCurve;
  Engine::Ref<HCMCup> selectedCup;
  float cupMinLight = 0.5f;
  Engine::Ref<HCMLever> lever;
  std::vector<Engine::Ref<Engine::GameObject>> leverLights;
  bool showLeverLight = false;

  void MainLightOn();
  void UpdateSelectedCup();
  void Restart();
  float mainLightTimer() const { return _mainLightTimer; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void AllLights(bool on);
  static Engine::Routine Show(Engine::Ref<HCMLights> self, LightSequence show);

  Engine::Ref<Engine::Material> _mainLightMat, _cupMat;
  float _mainLightTimer = -1;
  Engine::Coroutine _show;
};

class HCMPourEffect : public SceneBehaviour {
  KVRT_TYPE(HCMPourEffect, SceneBehaviour, "HCMPourEffect")
  KVRT_MEMBERS(HCMPourEffect)

 public:
  HCMPourEffect() = default;
  HCMPourEffect(const HCMPourEffect& other) = default;

  std::vector<Engine::Ref<Engine::GameObject>> pourEffects;

  void StartPour(int32_t drink);
  void StopPour() {}
};

class HCMPourAimer : public SceneBehaviour {
  KVRT_TYPE(HCMPourAimer, SceneBehaviour, "HCMPourAimer")
  KVRT_MEMBERS(HCMPourAimer)

 public:
  HCMPourAimer() = default;
  HCMPourAimer(const HCMPourAimer& other) = default;

  Engine::Ref<Engine::Transform> pourPos, targetPos;

 protected:
  void Update() override;
};

class HCMPulse : public SceneBehaviour {
  KVRT_TYPE(HCMPulse, SceneBehaviour, "HCMPulse")
  KVRT_MEMBERS(HCMPulse)

 public:
  HCMPulse() = default;
  HCMPulse(const HCMPulse& other) = default;

  float pulseDuration = 1;
  bool pingPong = true;
  float minPulse = 0, maxPulse = 1;
  Engine::Ref<Engine::Material> glowMat;
  float timer = 0;
  bool backwards = false;

  void Step(float deltaTime);

 protected:
  void Start() override;
  void Update() override;
};
