/*
 * Copies the columns of status effects and salesman visits into their fields after the base part
 * has loaded. References stay plain ids and are not resolved or checked here.
 */
#include "data/catalogue/WorldFeatureDefs.h"

void StatusEffectDef::LoadEntry() {
  BaseDef::LoadEntry();
  logic = LoadString("Logic");
  persistent = LoadBool("Persistent");
  // Kept optional, without the empty-list default used for other lists, so readers must test it
  // before use.
  doesntStackWith = LoadStringList("DoesntStackWith");
  localizedNameID = LoadString("LocalizedName");
  particleColor = LoadColor("ParticleColor");
  denEffect = LoadBool("DenEffect");
}

void TravelingSalesmanDef::LoadEntry() {
  BaseDef::LoadEntry();
  storeRef = LoadString("StoreRef");
  calendarRef = LoadString("CalendarRef");
  levelRef = LoadString("LevelRef");
  bundleLevelRotation = LoadVector3("BundleLevelRotation");
  bundleLevelPosition = LoadVector3("BundleLevelPosition");
  avatarLevelRotation = LoadVector3("AvatarLevelRotation");
  avatarLevelPosition = LoadVector3("AvatarLevelPosition");
  bundleIDRef = LoadString("BundleIDRef");
  npcRef = LoadString("NpcRef");
  lorebookRef = LoadString("LorebookRef");
  cutsceneRef = LoadString("CutsceneRef");
}
