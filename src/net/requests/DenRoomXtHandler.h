#pragma once
// The den room request sender, least form: its reset (the network manager's start clears it;
// the resets are counted), the den joins and the den preview. A den join sends "dj" (room name,
// "1"/"0" confirm language change, "1"/"0" force invisible, portal id), then posts a
// DenJoinRequestedMessage with the room name under "Network.dj"; a den preview records its den
// def id in DEN_PREVIEW_ROOM_DEF_ID before it sends "drp".
#include <cstdint>
#include <string>

class DenRoomXtHandler {
 public:
  static void Init() {
    ++inits_;
    ASSIGNED_PERCH_USER_ID = -2;
  }
  static int32_t Inits() { return inits_; }
  static void RequestJoinDen(const std::string& roomName, int32_t portalId, bool forceInvisible,
                             bool confirmLanguageChange);
  // The room "den" + the user name.
  static void RequestJoinDenByUserName(const std::string& userName, int32_t portalId, bool forceInvisible,
                                       bool confirmLanguageChange);
  static void RequestDenPreview(int32_t denDefId);

  // The user id that marks a perch state as one of the den's assigned pets.
  inline static int32_t ASSIGNED_PERCH_USER_ID = -2;
  // The den def id of the last den preview asked for.
  inline static int32_t DEN_PREVIEW_ROOM_DEF_ID = 0;

 private:
  inline static int32_t inits_ = 0;
};
