#pragma once
// Gift requests of the network manager. The code redemption ("gc", the code as entered) comes
// first; the gift list, pushes and redemptions follow with the gift traffic.
#include <string>

class GiftXtHandler {
 public:
  static void RedeemCode(const std::string& code);
};
