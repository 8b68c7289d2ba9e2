/*
 * Each loader reads the base columns first, then its own; the pool lists pass through ListOrEmpty,
 * the name ids are plain strings.
 */
#include "data/defs/PetTraitDefs.h"

#include "data/defs/ListCells.h"

void PetTraitsDef::LoadEntry() {
  BaseDef::LoadEntry();
  foodRefArray = ListOrEmpty(LoadStringList("FoodRefArray"));
  traitRefs = ListOrEmpty(LoadStringList("TraitRefs"));
  toyRefs = ListOrEmpty(LoadStringList("ToyRefs"));
}

void PetTraitDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizedNameDefID = LoadString("LocalizedName");
}

void PetFoodDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizedNameDefID = LoadString("LocalizedName");
}
