#pragma once
// The world's timed airdrops. Only the drop record is here so far: one drop as the server
// announces it, with the prize colours every client derives alike.
//
// Colours: a seeded java.util.Random (seed: the string hash of the drop time in decimal followed
// by the local player's user name) draws, for an animal prize, four colours from list "69236"
// and then the eyes from list "30249"; for an accessory or den item, the colour set at the
// colour index (at a random index when the index is negative). Any other prize, a missing def,
// an index past the sets or an empty list gives 0.
#include <cstdint>

class AirdropManager {
 public:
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
};
