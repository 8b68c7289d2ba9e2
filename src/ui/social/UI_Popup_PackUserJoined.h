#pragma once
// The "user joined the pack" popup, least form: the users it was opened for, in order.
#include <memory>
#include <vector>

class UserInfo;

class UI_Popup_PackUserJoined {
 public:
  static void OpenWindow(std::shared_ptr<UserInfo> user) { opened.push_back(std::move(user)); }
  inline static std::vector<std::shared_ptr<UserInfo>> opened;
};
