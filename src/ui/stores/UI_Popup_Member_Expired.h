#pragma once
// The membership-expired popup, least form: the title and message ids it was opened with, in
// order (an empty title is none).
#include <string>
#include <utility>
#include <vector>

class UI_Popup_Member_Expired {
 public:
  static void OpenWindow(std::string titleId, std::string messageId) {
    opened.emplace_back(std::move(titleId), std::move(messageId));
  }
  inline static std::vector<std::pair<std::string, std::string>> opened;
};
