#pragma once
// Pack-status buy request "#sb" (def id); it marks the run as having sent one
// (UserInfo::Me::HasSentPurchaseMembershipEventThisSession).
#include <string>

class PackXtHandler {
 public:
  static void RequestPackStatusBuy(const std::string& defID);
};
