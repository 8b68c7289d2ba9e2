#pragma once
// The feedback form, least form: its categories and the forms asked for, in order.
#include <cstdint>
#include <vector>

class UI_Window_Feedback {
 public:
  enum class FeedbackType : int32_t { General = 0, CreateAvatar = 14, Anniversary = 17 };
  static void Open(FeedbackType type) { Opened().push_back(type); }
  static std::vector<FeedbackType>& Opened() {
    static std::vector<FeedbackType> opened;
    return opened;
  }
};
