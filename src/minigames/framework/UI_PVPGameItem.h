#pragma once
// An entry of the two-player hosting list, least form: its game and how often its play action
// ran (the hosting itself belongs to the full entry).
#include <cstdint>
#include <memory>

#include "core/ManagedBehaviour.h"

class MiniGameDef;

class UI_PVPGameItem : public ManagedBehaviour {
  KVRT_TYPE(UI_PVPGameItem, ManagedBehaviour, "UI_PVPGameItem")

 public:
  UI_PVPGameItem() = default;
  UI_PVPGameItem(const UI_PVPGameItem& other) : ManagedBehaviour(other), _def(other._def) {}

  std::shared_ptr<MiniGameDef> _def;
  const std::shared_ptr<MiniGameDef>& miniGameDef() const { return _def; }
  void BtnClicked_Play() { ++plays; }
  int32_t plays = 0;
};
