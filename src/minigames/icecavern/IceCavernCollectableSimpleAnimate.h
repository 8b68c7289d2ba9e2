#pragma once
// The collectables' bob and spin, least form: from its start the object turns about
// `rotationAxis` at `rotationSpeed` degrees per second and moves up and down between its start
// height plus `initialHeight` and that plus `bobHeight` at `bobSpeed` units per second. Its
// settings are what the callers read; the motion is a plain back-and-forth.
#include "core/ManagedBehaviour.h"

namespace MiniGames::IceCavern {

class IceCavernCollectableSimpleAnimate : public ManagedBehaviour {
  KVRT_TYPE(IceCavernCollectableSimpleAnimate, ManagedBehaviour, "MiniGames.IceCavern.IceCavernCollectableSimpleAnimate")

 public:
  enum class Axis { X, Y, Z };
  IceCavernCollectableSimpleAnimate() = default;
  IceCavernCollectableSimpleAnimate(const IceCavernCollectableSimpleAnimate& other) = default;

  bool bob = true, rotate = true;
  Axis rotationAxis = Axis::Y;
  float rotationSpeed = 75, bobSpeed = 0.45f, bobHeight = 1, initialHeight = 1;

  void MStart() override;
  void MUpdate() override;

 private:
  float baseHeight_ = 0, offset_ = 0;
  bool rising_ = true, started_ = false;
};

}  // namespace MiniGames::IceCavern
