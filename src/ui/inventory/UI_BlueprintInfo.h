#pragma once
// The blueprint requirement panel, least form: the blueprint defs it was set up with, in order.
#include <memory>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class PotionDef;

class UI_BlueprintInfo : public SceneBehaviour {
  KVRT_TYPE(UI_BlueprintInfo, SceneBehaviour, "UI_BlueprintInfo")

 public:
  UI_BlueprintInfo() = default;
  UI_BlueprintInfo(const UI_BlueprintInfo& other) = default;

  void Setup(std::shared_ptr<PotionDef> blueprint, bool extra) {
    setups.push_back(std::move(blueprint));
    extras.push_back(extra);
  }

  std::vector<std::shared_ptr<PotionDef>> setups;
  std::vector<bool> extras;
};
