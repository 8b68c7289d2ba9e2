#pragma once
// The skinned master button, least form: its type and icon, and the times it was set up.
#include <cstdint>

#include "core/SceneBehaviour.h"

class UI_Btn_Master : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_Master, SceneBehaviour, "UI_Btn_Master")

 public:
  enum class ButtonType : int32_t { NONE = 0, GREEN = 1, RED = 2, BLUE = 3 };
  enum class IconType : int32_t { NONE = 0, CHECK = 1, X = 2 };
  UI_Btn_Master() = default;
  UI_Btn_Master(const UI_Btn_Master&) = default;
  ButtonType type = ButtonType::NONE;
  IconType icon = IconType::NONE;
  int32_t setupCount = 0;
  void Setup() { ++setupCount; }
};
