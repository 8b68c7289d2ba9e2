#pragma once
// The world's timed airdrops, least form: the drop record, the current drop with its redeem
// request, and the bus messages a room's airdrop handler hears. On the first world level load it
// asks the server for the current drop ("aca"); a drop learned posts `AirdropHappeningSoonMessage`
// (animation on), and each level load while a drop is known posts it again (animation off) and,
// when the player is in the drop's room within its window (global "78074" minutes from its time
// stamp) and it is not redeemed here, `TriggerAirdropMessage` (animation off). A new drop that
// replaces a known one posts "airdropClear". "airdropRedeem" marks the current drop redeemed.
// No 1-s window timer: a drop whose time comes while the player stays in its room is not
// triggered until the next load of that room.
//
// Colours: a seeded java.util.Random (seed: the string hash of the drop time in decimal followed
// by the local player's user name) draws, for an animal prize, four colours from list "69236"
// and then the eyes from list "30249"; for an accessory or den item, the colour set at the
// colour index (at a random index when the index is negative). Any other prize, a missing def,
// an index past the sets or an empty list gives 0.
// The manager's state is static (the drop record's header stays free of the manager base): the
// client starts listening with `Listen(true)`.
#include <cstdint>
#include <optional>

class AirdropManager {
 public:
  static constexpr const char* kWindowMinutesGlobal = "78074";

  class AirdropData {
   public:
    AirdropData(int32_t inDropId, int64_t inDropTimestamp, int32_t inItemDefId, int32_t colorIndex,
                int32_t inRoomDefId, bool inMemberOnly);

    // Same item, room and time; the drop id is not compared. A missing drop logs and is false.
    bool CompareDrop(const AirdropData* other) const;
    bool IsInRoom(int32_t inRoomDefId) const { return roomDefId == inRoomDefId; }

    int32_t dropId = 0;
    int64_t dropTimestamp = 0;  // milliseconds since 1970-01-01 on the world clock
    int32_t itemDefId = 0;
    int32_t color1Def = 0, color2Def = 0, color3Def = 0, color4Def = 0;
    int32_t roomDefId = 0;
    bool memberOnly = false;
    bool isLocallyRedeemed = false;
    int32_t petEyesDefId = 0;

   private:
    void DrawColors(int32_t colorIndex);
  };

  // The bus listeners ("aca" replies, level loads, "airdropRedeem"), on or off.
  static void Listen(bool on);
  // Sends "ari" [drop id, current room def id] when `data` is the current drop; else nothing.
  static void RedeemAirdrop(const AirdropData& data);
  static const std::optional<AirdropData>& currentDrop();
  // The drop as the "aca" reply gives it (none clears it).
  static void SetCurrentDrop(std::optional<AirdropData> drop);
  // Within its window on the world clock.
  static bool IsAvailable(const AirdropData& data);
  static void ResetStatics();
};
