#pragma once
// The den room request sender, least form: its reset (the network manager's start clears it;
// the resets are counted), the den joins and the den preview. A den join sends "dj" (room name,
// "1"/"0" confirm language change, "1"/"0" force invisible, portal id), then posts a
// DenJoinRequestedMessage with the room name under "Network.dj"; a den preview records its den
// def id in DEN_PREVIEW_ROOM_DEF_ID before it sends "drp". "dhj" joins a big den (posted as
// "epicDen" + the owner's name). Hot spots: "dos" of one location ("1", location, inventory id,
// "0" to empty it) or of several (count, then location and id per entry, in the given order).
// "dc" marks the den manager as changing den first; "dps" stores the privacy only when the
// request went out; "dEr" zeroes the unredeemed eco credits before it asks.
//
// "ds" (signed): the number of states, then each state's wire form (DenItemState); each record
// in the local player's den items moves to the end of that list and is told it is placed or put
// away. An empty list sends nothing, logged. "dda" (unsigned): the number of pet states, then
// each pet state's wire form.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DenAssignedPetItemState;
class DenItemState;
class DenItem;
enum class PrivacySetting : int32_t;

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
  static void RequestEpicDenList();
  static void RequestJoinEpicDen(const std::string& userName);
  static void ClearHotspotState(const std::string& locationDefId);
  static void SetHotspotState(const std::string& locationDefId, int32_t invId);
  static void SetHotspotStates(const std::vector<std::pair<std::string, int32_t>>& locationToInvId);
  static void RequestDenStateChanges(const std::vector<std::shared_ptr<DenItemState>>& states);
  // Records the item's placement as in use and sends the pending changes.
  static void UpdateDenStateForItem(const DenItem& item);
  static void RequestPetAssign(const std::vector<std::shared_ptr<DenAssignedPetItemState>>& states);
  static void RequestChangeDen(int32_t denRoomInvId);
  static void RequestDenLockGet(const std::string& userName);
  static void RequestDenPrivacySet(PrivacySetting privacy);
  static void SetDenAudio(int32_t invId);
  static void ClearDenAudio();
  static void RequestPetPerchRemove(const std::string& userName, bool selectNewPerch, bool excludePreviousPerch);
  static void RedeemEcoCredits();

  // The user id that marks a perch state as one of the den's assigned pets.
  inline static int32_t ASSIGNED_PERCH_USER_ID = -2;
  // The den def id of the last den preview asked for.
  inline static int32_t DEN_PREVIEW_ROOM_DEF_ID = 0;

 private:
  inline static int32_t inits_ = 0;
};
