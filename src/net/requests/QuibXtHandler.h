#pragma once
// Request senders of the mail-note inbox: the list ("el", once until the flag is cleared by a
// connection loss or the start), a note read ("er"), notes deleted ("ed": a count, then the ids),
// a note's buddy request answered ("eb") and a note sent ("es"). Every request goes to the world
// extension, outside a sub-room, restarting the keep-alive, unsigned.
//
// Notes sent are limited per recipient and log-in (5, or 25 to a buddy). A note over the limit
// queues the OK popup "2526" with the recipient's shown name, posts "Network.es" {"success":
// false} and answers false. A note the request entry refuses is not counted and answers false.
// Empty text goes as the phrase "29309" of kind BUBBLE. A '%' in the text is dropped: it would
// split the server's fields. The gift item index is not sent.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/QuibInfo.h"

class QuibXtHandler {
 public:
  static constexpr int32_t QUIBS_PER_NONBUDDY_PER_SESSION = 5;
  static constexpr int32_t QUIBS_PER_BUDDY_PER_SESSION = 25;
  static constexpr const char* DEFAULT_BUBBLE_CHAT_ENTRY = "29309";
  // The inbox was asked for since the last clear; set only when "el" was handed on.
  inline static bool HasRequestedQuibList = false;

  static void Init() { HasRequestedQuibList = false; }
  static void RequestQuibList();
  static void RequestQuibRead(int32_t noteId);
  static void RequestDeleteQuibs(const std::vector<int32_t>& noteIds);
  // Called when the log-in window is shown: the limits start again.
  static void ResetMessagedPlayers() { _messagedPlayers.clear(); }
  static bool RequestSendQuib(const std::string& recipient, const std::string& cardImageDefId,
                              const std::string& stampImageDefId, QuibInfo::QuibMessageType kind,
                              const std::string& text, int32_t giftItemIndex);
  static void RequestBuddyQuib(int32_t noteId, bool accept);
  // Notes counted for a recipient since the last reset.
  static int32_t MessagedCount(const std::string& recipient);

 private:
  inline static std::map<std::string, int32_t> _messagedPlayers;
};
