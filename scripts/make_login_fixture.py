#!/usr/bin/env python3
"""Writes the log-in reply fixture of the model tests from the reply's key table.

Each row: key, JSON type, whether the key is required, a sample value. The fixture holds every
key in table order; the tests drop or change keys from it.
Usage: make_login_fixture.py [output] (default tests/model/fixtures/login_reply.json)
"""
import json
import os
import sys

KEYS = [
    ("uuid", "string", False, "4f1c2a9e-0000-4000-8000-00000000a11c"),
    ("dbUserId", "integer", True, 120),
    ("avInvId", "integer", True, 501),
    ("petInvId", "integer", False, 601),
    ("petInvId2", "integer", False, 602),
    ("activeDenRoomInvId", "integer", True, 701),
    ("isGuide", "boolean", True, False),
    ("isModerator", "boolean", True, False),
    ("isSilenced", "any", False, False),
    ("numLogins", "integer", True, 75),
    ("numLoginsThisMonth", "integer", False, 4),
    ("numUniqueLoginDays", "integer", False, 30),
    ("pendingFlags", "integer", True, 0),
    ("numDaysLeftOnSubscription", "integer", True, 12),
    ("accountStatus", "integer", False, 2),
    ("redeemedDailyLoginRewards", "array", False, [1, 2, 5]),
    ("denPrivacy", "integer", False, 1),
    ("tradePrivacy", "integer", False, 2),
    ("chatType", "integer", True, 1),
    ("chatTypeNonDegraded", "integer", True, 1),
    ("numUnreadQuibs", "integer", False, 3),
    ("gems", "integer", True, 1000),
    ("sapphires", "integer", True, 12345),
    ("tickets", "integer", True, 40),
    ("phantomCoins", "integer", True, 7),
    ("paintSeeds", "integer", True, 9),
    ("ecoCredits", "integer", False, 11),
    ("unredeemedEcoCredits", "any", False, "2.5"),
    ("lastEcoCreditUpdateTs", "integer64", False, 1767225600000),
    ("riftDamageDealt", "integer", False, 13),
    ("activeMissionId", "integer", False, 3001),
    ("missions", "array", False, [{"defId": 3001, "prizeClaimed": False, "3101": 2, "3102": [1, 2, 3]}]),
    ("accountCreatedTs", "integer64", False, 1700000000),
    ("userName", "string", True, "ann"),
    ("userNameStatus", "integer", True, 2),
    ("userId", "integer", True, 17),
    ("accountType", "integer", True, 2),
    ("accountTypeChanged", "boolean", True, False),
    ("badges", "array", False, [11, 12]),
    ("nameBars", "array", False, [21]),
    ("buddyCardItemInventory", "array", False, [31]),
    ("nameBarSettings", "string", False, "1,78713,1,4,78531,0,3,14,2"),
    ("buddyCardSettings", "string", False, "31,32,-1,34,35"),
    ("userFits", "object", False, {"1001": ["7|1|5|1|2|3|4|5|6", "8|0|0"]}),
    ("maxAvatars", "integer", True, 10),
    ("maxClothingItems", "integer", True, 400),
    ("maxPetClothingItems", "integer", True, 200),
    ("maxDenItems", "integer", True, 600),
    ("maxDenRooms", "integer", True, 8),
    ("maxDenAudio", "integer", True, 20),
    ("maxGifts", "integer", True, 50),
    ("maxTradeItems", "integer", True, 16),
    ("maxPets", "integer", True, 100),
    ("maxPotions", "integer", True, 100),
    ("petTreasureDailyCount", "integer", True, 2),
    ("dailySpin", "boolean", False, True),
    ("allowAchievements", "boolean", False, True),
    ("sessionId", "integer", True, 4242),
    ("interactions", "integer", True, 10),
    ("availableABTests", "array", False, [9001, 9002]),
    ("adsAvailability", "integer64", True, 7),
    ("dailyAdCounts", "object", False, {"0": 1, "4": 2}),
    ("dailyAdMaxes", "object", False, {"0": 5, "4": 6}),
    # The pack keys: all of them are required once "packId" is there.
    ("packId", "integer", False, 77),
    ("packRole", "integer", False, 2),
    ("packAlpha", "integer", False, 3),
    ("packLocked", "boolean", False, False),
    ("packOwnerUsername", "string", False, "bea"),
    ("packOwnerUsernameStatus", "integer", False, 2),
    ("packLanguage", "integer", False, 1),
    ("packName", "string", False, "29100|29200"),
    ("announcement", "string", False, "Meet at the den"),
    ("packModerated", "boolean", False, True),
    ("packNeedsNewName", "boolean", False, False),
    ("packMemberCount", "integer", False, 12),
    ("createdTs", "integer64", False, 1700000000123),
    ("crestIconDefId", "integer", False, 501),
    ("crestIconPatternDefId", "integer", False, 502),
    ("crestIconPatternColor1DefId", "integer", False, 503),
    ("crestIconPatternColor2DefId", "integer", False, 504),
    ("crestShapeDefId", "integer", False, 505),
    ("crestShapeColorDefId", "integer", False, 506),
    ("crestShapePatternDefId", "integer", False, 507),
    ("crestShapePatternColor1DefId", "integer", False, 508),
    ("crestShapePatternColor2DefId", "integer", False, 509),
    ("packLevel", "integer", False, 3),
    ("packTotalPoints", "integer", False, 300),
    ("packPointsTowardNext", "integer", False, 20),
    ("packPointsNeeded", "integer", False, 100),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tests/model/fixtures/login_reply.json")
    reply = {key: value for key, _kind, _required, value in KEYS}
    required = [key for key, _kind, req, _value in KEYS if req]
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"params": reply, "required": required}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
