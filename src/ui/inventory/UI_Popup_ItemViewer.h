#pragma once
// The 3D item viewer popup, least form: the openings asked of it (the record, spinnable, the
// collectible id, whether the item is the player's, showcase), in order. Nothing is shown.
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
};
