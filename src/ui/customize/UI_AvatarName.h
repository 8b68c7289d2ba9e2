#pragma once
// An animal's name widget, least form: its type and how often its name was refreshed. No name
// is shown or edited.
#include <cstdint>

#include "core/SceneBehaviour.h"

class UI_AvatarName : public SceneBehaviour {
  KVRT_TYPE(UI_AvatarName, SceneBehaviour, "UI_AvatarName")

 public:
  enum class Type : int32_t { AVATAR = 0, PET_PRIMARY = 1, PET_SECONDARY = 2 };
  UI_AvatarName() = default;
  UI_AvatarName(const UI_AvatarName& other) = default;
  Type type = Type::AVATAR;
  int32_t nameRefreshes = 0;
  void SetAvatarName() { ++nameRefreshes; }
};
