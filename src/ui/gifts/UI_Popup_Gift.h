#pragma once
// The gift popup, least form: its queue of gifts to show (each with its text), emptied when the
// window manager goes; the popup itself is opened by name ("UI_Popup_Gift").
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GiftInfo;

class UI_Popup_Gift {
 public:
  static constexpr const char* _windowId = "UI_Popup_Gift";
  static void Enqueue(std::shared_ptr<GiftInfo> gift, std::string text) { queue_.emplace_back(std::move(gift), std::move(text)); }
  static bool IsGiftQueued() { return !queue_.empty(); }
  static const std::vector<std::pair<std::shared_ptr<GiftInfo>, std::string>>& Queue() { return queue_; }
  static void ClearGiftQueue() {
    queue_.clear();
    ++clearCount_;
  }
  static int ClearCount() { return clearCount_; }

 private:
  inline static std::vector<std::pair<std::shared_ptr<GiftInfo>, std::string>> queue_;
  inline static int clearCount_ = 0;
};
