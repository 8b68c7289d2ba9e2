/*
 * Declares a two-state switch with its settings and running state. Start has to run first, as
 * Update does nothing before it; after that camouflaged tells which state was last entered, and
 * MorphIn and MorphOut each stop the running routines before starting their own.
 */
#pragma once
// Colour morphing on a pet model: while the pet stands still its three body colours blend
// towards colours a small camera samples from the ground below it, and back when it moves.
#include <array>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class Animator;
class Camera;
class Renderer;
class RenderTexture;
class Texture2D;
}  // namespace Engine
class ActorBase;

class ChameleonColors : public SceneBehaviour {
  KVRT_TYPE(ChameleonColors, SceneBehaviour, "ChameleonColors")
  KVRT_MEMBERS(ChameleonColors)

 public:
  static constexpr float kStillSpeed = 0.01f;

  ChameleonColors() { SetFrameEvents(kUpdate); }
  ChameleonColors(const ChameleonColors& other);
  ~ChameleonColors() override;

  Engine::Ref<Engine::Camera> samplerCam;
  Engine::Ref<Engine::Renderer> bodyMesh;
  Engine::Ref<Engine::Animator> animator;
  // The delay and durations are in seconds.
  float morphDelay = 2;
  float morphInDuration = 3;
  float morphOutDuration = 1;
  // Share of the way towards the sampled colours: 0.85 keeps about 15 percent of the starting
  // colour visible.
  float morphPercent = 0.85f;

  // The material's own colours, read in Start.
  Engine::Color colorR, colorG, colorB;
  bool camouflaged = false;

  void MorphIn();
  void MorphOut();
  void StopMorphRoutines();
  std::array<Engine::Color, 3> SampleColors();
  static Engine::Routine MorphColors(Engine::Ref<ChameleonColors> self, Engine::Color r, Engine::Color g,
                                     Engine::Color b, float duration, float amount);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static Engine::Routine WaitForMorph(Engine::Ref<ChameleonColors> self);

  Engine::Ref<Engine::RenderTexture> samplerRT;
  Engine::Ref<Engine::Texture2D> _sampledTex;
  std::array<Engine::Color, 3> _sampledColors{};
  Engine::Coroutine _morphInRoutine, _morphOutRoutine;
  bool _isUI = false;
  // Set only when an Actor_Pet was found among the parents; _isPlayAsPet covers the avatar case.
  Engine::Ref<ActorBase> _petActor;
  bool _isPlayAsPet = false;
  bool _started = false;
};
