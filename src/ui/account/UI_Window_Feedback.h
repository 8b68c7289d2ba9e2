#pragma once
// The feedback form, least form: the categories it was opened with, in order. While a window
// exists it is the static instance (`Instance`, none otherwise); `LoadPoll` sets its poll up with
// the player's earlier vote (a vote def id as the server sent it), kept in `loadedPolls` in order.
#include <cstdint>
#include <string>
#include <vector>

class UI_Window_Feedback {
 public:
  enum class FeedbackType : int32_t {
    General = 0,
    SkarnMart = 9,
    SapphireShop = 10,
    ZureZazuvuv = 12,
    DenShop = 13,
    CreateAvatar = 14,
    Anniversary = 17
  };

  UI_Window_Feedback() { _instance = this; }
  ~UI_Window_Feedback() {
    if (_instance == this) _instance = nullptr;
  }
  UI_Window_Feedback(const UI_Window_Feedback&) = delete;
  UI_Window_Feedback& operator=(const UI_Window_Feedback&) = delete;

  static UI_Window_Feedback* Instance() { return _instance; }
  void LoadPoll(const std::string& voteDefId) { loadedPolls.push_back(voteDefId); }
  std::vector<std::string> loadedPolls;

  static void Open(FeedbackType type) { Opened().push_back(type); }
  static std::vector<FeedbackType>& Opened() {
    static std::vector<FeedbackType> opened;
    return opened;
  }

 private:
  inline static UI_Window_Feedback* _instance = nullptr;
};
