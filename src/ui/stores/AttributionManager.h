#pragma once
// Install attribution, least form: the guest-creation events sent, by the chosen animal's def
// name, in order. Nothing reaches an attribution service.
#include <string>
#include <vector>

class AttributionManager {
 public:
  static void SendGuestCreationEvent(const std::string& avatarDefName) { guestCreations.push_back(avatarDefName); }
  inline static std::vector<std::string> guestCreations;
};
