#pragma once
// The player-card avatar viewer, least form: the avatar records it was asked to show as the
// card's player, in order, and how often its card player was destroyed.
#include <memory>
#include <utility>
#include <vector>

class AvatarInfo;

class UI_BuddyViewer {
 public:
  static void RefreshBuddyCardPlayer(std::shared_ptr<AvatarInfo> avatar) { refreshes.push_back(std::move(avatar)); }
  static void DestroyBuddyCardPlayer() { ++destroyedPlayers; }
  static void Reset() {
    refreshes.clear();
    destroyedPlayers = 0;
  }
  inline static std::vector<std::shared_ptr<AvatarInfo>> refreshes;
  inline static int destroyedPlayers = 0;
};
