#pragma once
// The window that waits for another player, least form: each opening asked of it (the player
// waited for and the cancel action), in order; `Cancel` runs the last opening's action.
#include <functional>
#include <memory>
#include <vector>

class UserInfo;

class UI_Window_WaitingForPlayer {
 public:
  struct Opening {
    std::shared_ptr<UserInfo> user;
    std::function<void()> onCancel;
  };
  static void OpenWindow(const std::shared_ptr<UserInfo>& user, std::function<void()> onCancel) {
    openings.push_back({user, std::move(onCancel)});
  }
  static void Cancel() {
    if (!openings.empty() && openings.back().onCancel) openings.back().onCancel();
  }
  inline static std::vector<Opening> openings;
};
