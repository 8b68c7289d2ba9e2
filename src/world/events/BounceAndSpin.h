#pragma once
// Spins its object about its own axes and bobs it above the height it started at
// (|sin| of game time, so never below).
#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class BounceAndSpin : public SceneBehaviour {
  KVRT_TYPE(BounceAndSpin, SceneBehaviour, "BounceAndSpin")
  KVRT_MEMBERS(BounceAndSpin)

 public:
  BounceAndSpin() = default;
  BounceAndSpin(const BounceAndSpin& other) = default;

  Engine::Vector3 spinSpeed{0, 50, 0};  // degrees per second
  float bobSpeed = 1;
  float bobHeight = 0.5f;
  Engine::Vector3 startPos;

  void Start() override;
  void Update() override;
};
