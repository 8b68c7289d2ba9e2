#pragma once
// Requests of the shared world's rooms. One room join may be pending at a time: its room name
// (`joinRoomName`, empty when none) and kind (`roomJoinType`). A join request while one is
// pending is dropped silently unless it repeats a join after a switch of game server; every
// "rj" sent posts a RoomJoinRequestedMessage under "Network.rj.requested". The "rj" reply
// handler clears the pending join. `Init` (the network manager's start) clears it and listens
// for the den ("Network.dj") and hideout ("Network.hj") join notices.
//
// Requests go to the world extension, in the current room, restart the keep-alive timer and are
// unsigned, except "re" and "riu", which are signed. Data values of "re" and "rou" are joined
// with '%' into one parameter.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "net/requests/RoomEventValue.h"
#include "net/requests/RoomJoinType.h"

class LevelDef;

class RoomXtHandler {
 public:
  static void Init();
  static int32_t Inits() { return inits_; }

  // --- joins ---
  static void RequestJoinRoom(const std::string& roomName, bool isNodeSwitch, bool fromBuddyCard);
  // The level's room name (RoomNameOfLevel), not a node switch.
  static void RequestJoinRoom(const LevelDef& level, bool fromBuddyCard);
  // "a/b" on shard 3 is "a.b#3"; a tutorial level "t/s" of user ann is "t.s|tutorialann".
  static std::string RoomNameOfLevel(const LevelDef& level);
  static void RequestJoinTopLevelRoom();
  static void RequestJoinPreviousRoom();
  static void RequestRoomJoinTutorial();
  static void RequestMoreShards();
  static bool IsJoinPending() { return !joinRoomName.empty(); }
  static void ClearPendingJoin();

  // --- room objects ---
  static void RequestWishingWellStatus();
  static void RequestRoomItemUse(std::string_view itemUUID);
  static void RequestRoomObjectUse(std::string_view objectId, std::initializer_list<RoomEventValue> values);
  static void TriggerEvent(std::string_view eventDefId, std::initializer_list<RoomEventValue> values);
  static void RequestRoomPaintseedTreeAvailable(std::string_view levelDefId);
  static void RequestRoomPaintseedTreeUse(std::string_view levelDefId);
  static void RequestRoomPaintseedTreeReset_DEBUG(std::string_view levelDefId);
  static void RequestRoomDailyInteractableAvailable(std::string_view interactableDefId);
  static void RequestRoomDailyInteractableUse(std::string_view interactableDefId);
  static void RequestRoomDailyInteractableReset_DEBUG(std::string_view interactableDefId);
  static void RequestRoomObjectTriggerSpawn_DEBUG(std::string_view roomObjectDefId);
  static void RequestRoomObjectPhantomWave_DEBUG(bool completeWave, int32_t waveIndex);

  // The pending join; cleared by Init and the join reply.
  inline static std::string joinRoomName;
  inline static RoomJoinType roomJoinType = RoomJoinType::None;

 private:
  inline static int32_t inits_ = 0;
};
