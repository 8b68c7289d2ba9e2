#pragma once
// What the HUD and the actors' overlays ask of the level's and the seasonal events' objects above
// them, without their classes. Defined with those objects (world/events/HudLevelObjects.cpp).
namespace Engine {
class GameObject;
}

struct HudLevelObjects {
  // The ice cavern entrance's event runs: the overlays hide.
  static bool IceCavernEventInProgress();
  // Enters the light-ray turret above `button`; false when there is none.
  static bool EnterTurretAbove(Engine::GameObject* button);
};
