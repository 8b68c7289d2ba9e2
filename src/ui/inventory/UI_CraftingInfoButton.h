#pragma once
// The crafting information button, least form: the kind of crafting help it stands for (`type`),
// a plain value its holder sets.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class UI_CraftingInfoButton : public SceneBehaviour {
  KVRT_TYPE(UI_CraftingInfoButton, SceneBehaviour, "UI_CraftingInfoButton")

 public:
  UI_CraftingInfoButton() = default;
  UI_CraftingInfoButton(const UI_CraftingInfoButton& other) = default;

  int32_t type = 0;
};
