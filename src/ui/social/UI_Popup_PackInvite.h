#pragma once
// The pack invite popup, least form: the invite records it was opened with, in order.
#include <memory>
#include <vector>

struct PackJoinRequestInfo;

class UI_Popup_PackInvite {
 public:
  static void OpenWindow(std::shared_ptr<PackJoinRequestInfo> invite) { opened.push_back(std::move(invite)); }
  inline static std::vector<std::shared_ptr<PackJoinRequestInfo>> opened;
};
