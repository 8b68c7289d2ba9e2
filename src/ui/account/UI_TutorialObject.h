#pragma once
// An object of the HUD that the new-player tutorial shows or hides by its type, least form: the
// type, read by the HUD's tutorial filter.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class UI_TutorialObject : public SceneBehaviour {
  KVRT_TYPE(UI_TutorialObject, SceneBehaviour, "UI_TutorialObject")
  KVRT_MEMBERS(UI_TutorialObject)

 public:
  enum class Type : int32_t { DISABLE = 0, AVATAR = 1, EMOTE = 2, CURRENCY = 3, NONE = 10 };
  UI_TutorialObject() = default;
  UI_TutorialObject(const UI_TutorialObject& other) : SceneBehaviour(other), type(other.type) {}
  Type type = Type::DISABLE;
};
