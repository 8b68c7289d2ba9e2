#pragma once
// The feedback form, least form: its categories and the forms asked for, in order; whether an
// instance is open, and the earlier poll votes it was given (LoadPoll).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UI_Window_Feedback {
 public:
  enum class FeedbackType : int32_t { General = 0, CreateAvatar = 14, Anniversary = 17 };
  static void Open(FeedbackType type) { Opened().push_back(type); }
  static std::vector<FeedbackType>& Opened() {
    static std::vector<FeedbackType> opened;
    return opened;
  }

  static bool InstanceIsOpen() { return instanceOpen_; }
  static void SetInstanceOpen(bool open) { instanceOpen_ = open; }
  static void LoadPoll(std::string_view voteDefId) { loadedPolls_.emplace_back(voteDefId); }
  static std::vector<std::string>& LoadedPolls() { return loadedPolls_; }

 private:
  inline static bool instanceOpen_ = false;
  inline static std::vector<std::string> loadedPolls_;
};
