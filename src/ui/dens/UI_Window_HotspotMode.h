#pragma once
// The hot-spot mode window, least form: whether it exists, whether it lists wallpaper and
// flooring (else hot-spot items), the def ids of the items the player owns (handed to the shop
// tiles) and the default covering a tap on the applied one goes back to, all plain values its
// opener or a test sets. No window is shown, no lists are built, no location is chosen.
#include <memory>
#include <string>
#include <vector>

class PurchasedItemInfo;

class UI_Window_HotspotMode {
 public:
  inline static bool exists = false;
  inline static bool wallpaperMode = false;
  inline static std::vector<std::string> userItemDefIDs;
  inline static std::shared_ptr<PurchasedItemInfo> defaultWallpaperFlooringInfo;
  static void Reset() {
    exists = false;
    wallpaperMode = false;
    userItemDefIDs.clear();
    defaultWallpaperFlooringInfo.reset();
  }
};
