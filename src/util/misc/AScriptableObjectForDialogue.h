#pragma once
// A data asset holding a character's line of dialogue, without behaviour.
#include <string>

#include "engine/DataAsset.h"
#include "engine/MemberTable.h"

class AScriptableObjectForDialogue final : public Engine::DataAsset {
  KVRT_TYPE(AScriptableObjectForDialogue, DataAsset, "AScriptableObjectForDialogue")
  KVRT_MEMBERS(AScriptableObjectForDialogue)

 public:
  AScriptableObjectForDialogue() = default;
  AScriptableObjectForDialogue(const AScriptableObjectForDialogue&) = default;
  std::string characterName;
  std::string dialogue;
};
