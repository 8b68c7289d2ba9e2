#pragma once
// The den item requests, least form: to the world extension in the current room, restarting the
// keep-alive, unsigned. "diu": inventory id, then the parameters joined by '%' into one text (an
// empty text without any). "gscs": station inventory id and the settings value. "dMc": the den
// owner's user name and a picture's image id (the answer is MasterpieceCreatorInfoMessage).
#include <cstdint>
#include <string>
#include <vector>

class DenItemXtHandler {
 public:
  static void UseDenAccessory(int32_t invId, const std::vector<std::string>& parameters);
  static void RequestGiftStationChangeSettings(int32_t invId, int32_t settings);
  static void RequestMasterpieceCreatorUsername(const std::string& ownerUserName, const std::string& imageUUID);
};
