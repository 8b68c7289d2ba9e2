#pragma once
// Small scripts level designers put on scene objects; none talks to the server. Random values
// come from the engine's generator; a `FloatRange` draws from its minimum to its maximum.
// - `LookAtLocalPlayer`: faces the local avatar every frame (world up kept).
// - `MeshFX`: an effect emitting from the object's mesh; `StartFX`/`StopFX` switch its emission.
// - `ParticleTimer`: particle systems on for a drawn time (each started and stopped with drawn
//   delays), then off for a drawn time, over and over while the object is active.
// - `RandomAppearingObject`: pops its object in (out-bounce) for a drawn life time and out again
//   (in-back) after a drawn delay, on the global routine runner until destroyed.
// - `RandomComponentEnable`: rolls 0..100 inclusive; `group1` is enabled below the chance,
//   `group2` otherwise, at every enable (or once at start without `recheckOnEnable`).
// - `RandomTextureOffset`: at start sets one of its offsets on the renderer's material texture.
// Threads: main thread only.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class Behaviour;
class GameObject;
class ParticleSystem;
class Material;
}  // namespace Engine

struct FloatRange {
  KVRT_MEMBERS(FloatRange)

 public:
  float min = 0, max = 0;
  float Draw() const;
};

class LookAtLocalPlayer : public SceneBehaviour {
  KVRT_TYPE(LookAtLocalPlayer, SceneBehaviour, "LookAtLocalPlayer")
  KVRT_MEMBERS(LookAtLocalPlayer)

 public:
  LookAtLocalPlayer() = default;
  LookAtLocalPlayer(const LookAtLocalPlayer& other) = default;
  void Update() override;
};

class MeshFX : public ManagedBehaviour {
  KVRT_TYPE(MeshFX, ManagedBehaviour, "MeshFX")
  KVRT_MEMBERS(MeshFX)

 public:
  MeshFX() = default;
  MeshFX(const MeshFX& other) : ManagedBehaviour(other), effectTemplate(other.effectTemplate), startOn(other.startOn) {}

  Engine::Ref<Engine::ParticleSystem> effectTemplate;
  Engine::Ref<Engine::ParticleSystem> spawnedEffect;
  bool startOn = false;

  void MStart() override;
  void StartFX() { SetEmission(true); }
  void StopFX() { SetEmission(false); }

 private:
  void SetEmission(bool on);
};

class ParticleTimer : public SceneBehaviour {
  KVRT_TYPE(ParticleTimer, SceneBehaviour, "ParticleTimer")
  KVRT_MEMBERS(ParticleTimer)

 public:
  ParticleTimer() = default;
  ParticleTimer(const ParticleTimer& other);

  bool particlesOn = false;
  bool startOn = false;
  FloatRange onTimerRange, offTimerRange, particleStartDelayRange, particleEndDelayRange;
  std::vector<Engine::Ref<Engine::ParticleSystem>> particles;

  void Start() override;
  void Switch(bool on);

 private:
  static Engine::Routine RunSystem(Engine::Ref<Engine::ParticleSystem> system, float startDelay, float onFor);
  static Engine::Routine Timer(Engine::Ref<ParticleTimer> self, float seconds);
};

class RandomAppearingObject : public SceneBehaviour {
  KVRT_TYPE(RandomAppearingObject, SceneBehaviour, "RandomAppearingObject")
  KVRT_MEMBERS(RandomAppearingObject)

 public:
  RandomAppearingObject() = default;
  RandomAppearingObject(const RandomAppearingObject& other);

  FloatRange delayBetweenAppearance{12, 60};
  FloatRange lifeTime{6, 30};
  float tweenInDuration = 0.75f;
  Engine::Ref<Engine::GameObject> objectToControl;
  Engine::Vector3 startScale = Engine::Vector3::one();

  void Appear(bool instant = false);
  void Disappear(bool instant = false);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static Engine::Routine Loop(Engine::Ref<RandomAppearingObject> self);
  Engine::Coroutine loop_;
};

class RandomComponentEnable : public SceneBehaviour {
  KVRT_TYPE(RandomComponentEnable, SceneBehaviour, "RandomComponentEnable")
  KVRT_MEMBERS(RandomComponentEnable)

 public:
  RandomComponentEnable() = default;
  RandomComponentEnable(const RandomComponentEnable& other) = default;

  std::vector<Engine::Ref<Engine::Behaviour>> group1, group2;
  int group1ActiveChance = 50;
  bool recheckOnEnable = true;

  // Enables `group1` exactly when the roll is below the chance, `group2` otherwise.
  void Apply(int roll);
  void OnEnable() override;
  void Start() override;
};

class RandomTextureOffset : public ManagedBehaviour {
  KVRT_TYPE(RandomTextureOffset, ManagedBehaviour, "RandomTextureOffset")
  KVRT_MEMBERS(RandomTextureOffset)

 public:
  RandomTextureOffset() = default;
  RandomTextureOffset(const RandomTextureOffset& other)
      : ManagedBehaviour(other), randomOffsetValues(other.randomOffsetValues), shaderVarName(other.shaderVarName) {}

  std::vector<Engine::Vector2> randomOffsetValues;
  std::string shaderVarName = "_MainTex";

  void MStart() override;
};
