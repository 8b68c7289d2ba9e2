#pragma once
// The 3D item viewer popup, least form: the openings asked of it (the record, spinnable, the
// collectible id, whether the item is the player's, showcase), in order; an airdrop crate's
// opening (its prize def id and four colours) marks the viewer open until `CloseWindow`, and the
// custom button's label and action are kept. Nothing is shown.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/AirdropManager.h"

class PurchasedItemInfo;

class UI_Popup_ItemViewer {
 public:
  struct Opening {
    std::shared_ptr<PurchasedItemInfo> item;
    bool spinnable = false;
    std::string collectibleId;
    bool isMine = false;
    bool showcase = false;
  };
  inline static std::vector<Opening> openings;

  static void OpenWindow(std::shared_ptr<PurchasedItemInfo> item, bool spinnable, std::string collectibleId, bool isMine,
                         bool showcase) {
    openings.push_back({std::move(item), spinnable, std::move(collectibleId), isMine, showcase});
  }

  // The airdrop overload: the prize and colours of the crate's drop.
  struct AirdropOpening {
    int32_t itemDefId = 0;
    int32_t colors[4] = {0, 0, 0, 0};
  };
  inline static std::vector<AirdropOpening> airdropOpenings;
  inline static bool isOpen = false;
  inline static std::string customButtonLabel;
  inline static std::function<void()> customButtonAction;
  // The crate hands its drop.
  static void OpenWindow(const AirdropManager::AirdropData& drop);
  static void SetupCustomButton(std::string label, std::function<void()> action) {
    customButtonLabel = std::move(label);
    customButtonAction = std::move(action);
  }
  static void CloseWindow() { isOpen = false; }
  static void ResetStatics() {
    openings.clear();
    airdropOpenings.clear();
    isOpen = false;
    customButtonLabel.clear();
    customButtonAction = nullptr;
  }
};
