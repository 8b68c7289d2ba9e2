#pragma once
// The personality pools of pet kinds: a kind's traits def lists the trait, favourite-food and
// toy (den item) ids a new pet draws from; trait and food defs name their texts.
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"

class PetTraitsDef : public BaseDef {
  KVRT_TYPE(PetTraitsDef, BaseDef, "PetTraitsDef")

 public:
  std::vector<std::string> foodRefArray;
  std::vector<std::string> traitRefs;
  std::vector<std::string> toyRefs;
  void LoadEntry() override;
};

class PetTraitDef : public BaseDef {
  KVRT_TYPE(PetTraitDef, BaseDef, "PetTraitDef")

 public:
  std::string localizedNameDefID = "Missing";
  void LoadEntry() override;
};

class PetFoodDef : public BaseDef {
  KVRT_TYPE(PetFoodDef, BaseDef, "PetFoodDef")

 public:
  std::string localizedNameDefID = "Missing";
  void LoadEntry() override;
};
