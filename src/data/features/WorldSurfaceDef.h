#pragma once
// A walkable surface of the world: speed and animation multipliers, movement kind, effect
// bundles, surface kind and mud colour. While the calendar "99176" is open the multipliers are
// scaled by the surface's event factors, drawn once at load from the engine's shared generator
// (speed 3 × [0.1, 3.0], animation 3 × [0.01, 4.0]).
#include <cstdint>
#include <string>

#include "data/defs/BaseDef.h"
#include "engine/Color.h"

enum class ActorMoverRunType : int32_t { WalkAndRun = 0, Walk = 1, Run = 2 };
enum class WorldSurfaceType : int32_t { Normal = 0, Water = 1, Mud = 2 };

class WorldSurfaceDef : public BaseDef {
  KVRT_TYPE(WorldSurfaceDef, BaseDef, "WorldSurfaceDef")

 public:
  float _moveSpeedMultiplier = -1;
  float _animationSpeedMultiplier = -1;
  float controllerWalkType = -1;
  float controllerRunType = -1;
  ActorMoverRunType moveType = static_cast<ActorMoverRunType>(-1);
  std::string bodyFXBundleID = "Missing";
  std::string footFXBundleID = "Missing";
  WorldSurfaceType surfaceType = static_cast<WorldSurfaceType>(-1);
  Engine::Color mudColor;
  float _eventSpeedMultiplier = 1;
  float _eventAnimationMultiplier = 1;

  void LoadEntry() override;
  float moveSpeedMultiplier() const;
  float animationSpeedMultiplier() const;
  // Calendar "99176" exists (errors shown) and is open.
  static bool EventIsOpen();
};
