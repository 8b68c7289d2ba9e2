#pragma once
// A colour wheel of the customizer, least form: how often its colours were refreshed and its ring
// menu closed, and the colours picked (`picks`). Its swatches are the child buttons named
// "Color_<colour def id>"; a pick sends that colour to the open customizer's setter of the wheel's
// part (`colorType`: body 1, body 2, eyes, pattern). No ring menu, no wheel layout, no member
// colours, no selected look.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

class UIColorWheel : public ManagedBehaviour {
  KVRT_TYPE(UIColorWheel, ManagedBehaviour, "QXL.UI.UIColorWheel")
  KVRT_MEMBERS(UIColorWheel)

 public:
  enum class ColorType : int32_t { Body1 = 0, Body2 = 1, Eyes = 2, Pattern = 3 };
  UIColorWheel() = default;
  UIColorWheel(const UIColorWheel& other) = default;

  ColorType colorType = ColorType::Body1;
  int32_t refreshes = 0;
  int32_t ringMenuCloses = 0;
  std::vector<std::string> picks;
  void RefreshColors() { ++refreshes; }
  void CloseRingMenu() { ++ringMenuCloses; }
  // Sends the colour to the open customizer; an unknown colour is logged and dropped.
  void Pick(const std::string& colorDefId);

 protected:
  void MStart() override;
};
