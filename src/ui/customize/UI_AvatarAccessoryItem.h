#pragma once
// A clothing tile of the clothing window's grid, least form: the record, index and grid slot of
// its set-up, how often its worn look was refreshed, and `Attach`, which wears the record on the
// stage actor the customizer edits (the record equipped on that actor's record, the item attached
// to its mesh). No picture, price, badges, taking off or member refusals.
#include <cstdint>
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class PurchasedItemInfo;
class UI_PageSystemItem;

class UI_AvatarAccessoryItem : public SceneBehaviour {
  KVRT_TYPE(UI_AvatarAccessoryItem, SceneBehaviour, "UI_AvatarAccessoryItem")

 public:
  UI_AvatarAccessoryItem() = default;
  UI_AvatarAccessoryItem(const UI_AvatarAccessoryItem& other) = default;

  void Setup(std::shared_ptr<PurchasedItemInfo> record, int32_t inIndex, UI_PageSystemItem* holder) {
    info = std::move(record);
    index = inIndex;
    pageSystemItem = holder;
  }
  void External_UpdateSelectedVisuals() { ++visualRefreshes; }
  // False without a stage actor, a clothing record or a built mesh.
  bool Attach();

  std::shared_ptr<PurchasedItemInfo> info;
  int32_t index = -1;
  UI_PageSystemItem* pageSystemItem = nullptr;
  int32_t visualRefreshes = 0;
};
