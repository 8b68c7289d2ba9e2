#pragma once
// The slip trap of a banana peel. `FixLayer` puts `colliderTrigger` on the player-interaction
// layer and `colliderFx` on the touch-collision layer (counted in `fixLayerCalls`). The local
// avatar, or another object on the "Player" layer, entering the trigger spins 1 to 4 times
// `playerRot` degrees about the vertical over `rotDuration` (out-cubic), levelled, and with
// `usePlayerMovement` slides `playerMov` forward (out-quad). The local avatar's entry plays
// `slipSound` unless a slip sound already plays (`isPlaying`, shared by every slip; reset by
// `ResetStatics`). Threads: main thread only.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;
namespace Engine {
class Collider;
class GameObject;
class Transform;
}  // namespace Engine

class TriggerEnterSlip : public SceneBehaviour {
  KVRT_TYPE(TriggerEnterSlip, SceneBehaviour, "TriggerEnterSlip")
  KVRT_MEMBERS(TriggerEnterSlip)

 public:
  TriggerEnterSlip() = default;
  TriggerEnterSlip(const TriggerEnterSlip& other) = default;

  int32_t playerRot = 360;
  int32_t rotationMult = 5;
  float rotDuration = 2;
  float playerMov = 10;
  bool usePlayerMovement = false;
  Engine::Ref<Engine::GameObject> colliderTrigger, colliderFx;
  Engine::Ref<CoreAudioSource> slipSound;
  inline static bool isPlaying = false;
  int fixLayerCalls = 0;

  static void ResetStatics() { isPlaying = false; }
  void FixLayer();
  // Spins `target` as an entry does (the turn count from `rotationMult`).
  void Slip(Engine::Transform* target);

  void OnTriggerEnter(Engine::Collider* other) override;
};
