#pragma once
// An avatar or pet choice tile, least form: the actor record, flag and holder of each set-up.
#include <cstdint>
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class PurchasedItemInfo;
class UI_PageSystemItem;

class UI_Btn_AvatarSelect : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_AvatarSelect, SceneBehaviour, "UI_Btn_AvatarSelect")

 public:
  UI_Btn_AvatarSelect() = default;
  UI_Btn_AvatarSelect(const UI_Btn_AvatarSelect& other) = default;

  void Setup(std::shared_ptr<PurchasedItemInfo> actor, bool flag, UI_PageSystemItem* holder) {
    actorInfo = std::move(actor);
    setupFlag = flag;
    pageSystemItem = holder;
    ++setups;
  }

  std::shared_ptr<PurchasedItemInfo> actorInfo;
  bool setupFlag = false;
  UI_PageSystemItem* pageSystemItem = nullptr;  // the holder of the last set-up
  int32_t setups = 0;
};
