#pragma once
// A promo button of the HUD, least form: its set-ups, counted.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class UI_Btn_Promo : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_Promo, SceneBehaviour, "UI_Btn_Promo")
  KVRT_MEMBERS(UI_Btn_Promo)

 public:
  UI_Btn_Promo() = default;
  UI_Btn_Promo(const UI_Btn_Promo& other) : SceneBehaviour(other) {}
  void Setup() { ++setups; }
  int32_t setups = 0;
};
