#pragma once
// The parent gate, least form: the gates asked for, in order (the page behind it opens only
// once a grown-up passes it).
#include <cstdint>
#include <string>
#include <vector>

class KVRTWindow;

class UI_Window_ParentChallenge {
 public:
  enum class ChallengeType : int32_t { PRIVACY = 2, TOS = 5 };
  struct Request {
    ChallengeType type;
    KVRTWindow* returnTo;
    std::string reason;
    bool scrollToBottom;
  };
  static void Open(ChallengeType type, KVRTWindow* returnTo, std::string reason, bool scrollToBottom) {
    Requests().push_back({type, returnTo, std::move(reason), scrollToBottom});
  }
  static std::vector<Request>& Requests() {
    static std::vector<Request> requests;
    return requests;
  }
};
