#pragma once
// The buddy invitation window of a pack, least form: the packs it was set up with, in order.
#include <memory>
#include <vector>

struct PackInfo;

class UI_Window_PackInviteBuddies {
 public:
  static void OpenWindow(std::shared_ptr<PackInfo> pack) { opened.push_back(std::move(pack)); }
  inline static std::vector<std::shared_ptr<PackInfo>> opened;
};
