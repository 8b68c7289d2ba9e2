#pragma once
// The chat extension's emote requests, least form: the requests are recorded in order.
#include <string>
#include <vector>

class ChatXtHandler {
 public:
  static void SendEmote(const std::string& emoteDefId, const std::string& target) {
    sent_.push_back("emote " + emoteDefId + (target.empty() ? "" : " " + target));
  }
  static void ClearActiveEmote() { sent_.push_back("clear emote"); }
  static std::vector<std::string>& Sent() { return sent_; }

 private:
  inline static std::vector<std::string> sent_;
};
