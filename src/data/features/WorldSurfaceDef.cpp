/*
 * Loads how a ground surface affects movement, animation, effects and mud colour, and scales the
 * two speeds while an event calendar is open. The event factors are drawn at random during
 * loading, but whether they apply is decided each time a speed is read.
 */
#include "data/features/WorldSurfaceDef.h"

#include "data/charts/CalendarChartData.h"
#include "engine/Random.h"

void WorldSurfaceDef::LoadEntry() {
  BaseDef::LoadEntry();
  _moveSpeedMultiplier = LoadFloat("MoveSpeedMultiplier");
  _animationSpeedMultiplier = LoadFloat("AnimationSpeedMultiplier");
  controllerWalkType = LoadFloat("ControllerWalkType");
  controllerRunType = LoadFloat("ControllerRunType");
  moveType = static_cast<ActorMoverRunType>(LoadInt("MoveType"));
  bodyFXBundleID = LoadString("BodyFXBundleID");
  footFXBundleID = LoadString("FootFXBundleID");
  surfaceType = static_cast<WorldSurfaceType>(LoadInt("SurfaceType"));
  mudColor = LoadColor("MudColor");
  // Drawn once per load, so the factor holds until the def is loaded again; it lies between about
  // 0.3 and 9.
  _eventSpeedMultiplier = Engine::Random::Range(0.1f, 3.0f) * 3;
  _eventAnimationMultiplier = Engine::Random::Range(0.01f, 4.0f) * 3;
}

bool WorldSurfaceDef::EventIsOpen() {
  const auto calendar = CalendarChartData::GetDefWithDefID("99176", true);
  return calendar && calendar->IsAvailable();
}

float WorldSurfaceDef::moveSpeedMultiplier() const {
  // A loaded 2 with a drawn factor of 1.5 gives 3 while the event is open and 2 otherwise.
  return _moveSpeedMultiplier * (EventIsOpen() ? _eventSpeedMultiplier : 1.0f);
}

float WorldSurfaceDef::animationSpeedMultiplier() const {
  return _animationSpeedMultiplier * (EventIsOpen() ? _eventAnimationMultiplier : 1.0f);
}
