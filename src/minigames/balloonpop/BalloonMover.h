#pragma once
// One balloon of the balloon-pop duel. Until `Setup` it does nothing. Each frame, outside the
// active round it leaves unpopped (`RemoveIt`); once the opponent's pop of its id is known it
// bursts as theirs; otherwise it rises along its up direction at a speed drawn every frame
// between balances "28776" and "28774" (4 when missing) and sways along its set-up right
// direction by `balloonMagnitude` × sin(time × `balloonFrequency` + phase).
//
// `PopBalloon` tells the game first (the own id for a local pop, −1 otherwise); a local pop the
// game refuses (round not active) leaves the balloon as it is. Any balloon that leaves stops the
// one mine-loop sound. The three boundary volumes pass the balloons that enter them on to
// `PopBalloon` (`RemoveIt`), `EnterScreen` and `ExitScreen`; other colliders are ignored.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "minigames/balloonpop/BalloonTables.h"

namespace Engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace Engine

namespace MiniGames::PopN {

class PopNGameManager;

enum class PoppedType : int32_t { LocalPlayer = 0, NetworkedPlayer = 1, RemoveIt = 2 };

// The record all balloons share.
struct BalloonInfo {
  KVRT_MEMBERS(BalloonInfo)

 public:
  float balloonFrequency = 0;
  float balloonMagnitude = 0;
  float balloonTimingOffset = 0;
  int32_t scoreValue = 0;
  int32_t scoreValueBonus = 0;
  int32_t scoreValueBad = 0;
};

class BalloonMover : public SceneBehaviour {
  KVRT_TYPE(BalloonMover, SceneBehaviour, "MiniGames.PopN.BalloonMover")
  KVRT_MEMBERS(BalloonMover)

 public:
  BalloonMover() = default;
  BalloonMover(const BalloonMover& other)
      : SceneBehaviour(other),
        balloonType(other.balloonType),
        balloonBurstFX(other.balloonBurstFX),
        balloonBurstFXNegative(other.balloonBurstFXNegative),
        balloonBurstWrongFX(other.balloonBurstWrongFX) {}

  BalloonType balloonType = BalloonType::Yellow;
  Engine::Ref<Engine::GameObject> balloonBurstFX, balloonBurstFXNegative, balloonBurstWrongFX;

  void Setup(const BalloonInfo& info, int32_t id, float value);
  void PopBalloon(PoppedType popped);
  void EnterScreen();
  void ExitScreen();
  int32_t balloonID() const { return _balloonID; }
  bool isSetUp() const { return hasInfo_; }
  float timingOffset() const { return _timingOffset; }

 protected:
  void Update() override;

 private:
  void Burst(const Engine::Ref<Engine::GameObject>& effect);
  void Cue(const char* cue) const;

  BalloonInfo _balloonInfo;
  bool hasInfo_ = false;
  int32_t _balloonID = -1;
  Engine::Vector3 _axis;
  float _timingOffset = 0;
  Engine::Ref<Engine::Rigidbody> _rb;
  Engine::Ref<PopNGameManager> game;
};

// Balloons entering it leave without a pop.
class DestroyByBoundary : public SceneBehaviour {
  KVRT_TYPE(DestroyByBoundary, SceneBehaviour, "MiniGames.PopN.DestroyByBoundary")

 public:
  DestroyByBoundary() = default;
  DestroyByBoundary(const DestroyByBoundary& other) = default;

 protected:
  void OnTriggerEnter(Engine::Collider* other) override;
};

class EnterScreenBoundary : public SceneBehaviour {
  KVRT_TYPE(EnterScreenBoundary, SceneBehaviour, "MiniGames.PopN.EnterScreenBoundary")

 public:
  EnterScreenBoundary() = default;
  EnterScreenBoundary(const EnterScreenBoundary& other) = default;

 protected:
  void OnTriggerEnter(Engine::Collider* other) override;
};

class ExitScreenBoundary : public SceneBehaviour {
  KVRT_TYPE(ExitScreenBoundary, SceneBehaviour, "MiniGames.PopN.ExitScreenBoundary")

 public:
  ExitScreenBoundary() = default;
  ExitScreenBoundary(const ExitScreenBoundary& other) = default;

 protected:
  void OnTriggerEnter(Engine::Collider* other) override;
};

}  // namespace MiniGames::PopN
