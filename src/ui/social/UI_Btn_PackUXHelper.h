#pragma once
// A pack link button, least form: the pack it links to, enabled once it has one.
#include <cstdint>

#include "core/SceneBehaviour.h"

class UI_Btn_PackUXHelper : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_PackUXHelper, SceneBehaviour, "UI_Btn_PackUXHelper")

 public:
  UI_Btn_PackUXHelper() = default;
  UI_Btn_PackUXHelper(const UI_Btn_PackUXHelper& other) = default;

  void SetPackID(int32_t id) {
    packID = id;
    SetEnabled(true);
  }
  int32_t packID = 0;
};
