/*
 * Answers the HUD from world objects: whether the ice cavern's event is running, which is false
 * without an entrance, and whether a button sits under a turret, whose game is then entered.
 */
#include "ui/hud/HudLevelObjects.h"

// The level's and the seasonal events' answers to the HUD.
#include "engine/GameObject.h"
#include "world/events/LightRayGame_Turret.h"
#include "world/level/FrostelIceCavernEntrance.h"

bool HudLevelObjects::IceCavernEventInProgress() {
  const FrostelIceCavernEntrance* ice = FrostelIceCavernEntrance::instance();
  return ice && ice->eventInProgress();
}

bool HudLevelObjects::EnterTurretAbove(Engine::GameObject* button) {
  LightRayGame_Turret* turret = button->GetComponentInParent<LightRayGame_Turret>();
  if (!turret) return false;
  turret->EnterGame();
  return true;
}
