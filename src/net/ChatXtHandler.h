#pragma once
// Room chat senders. Chat is no extension request: `Send` hands "text%type" to the server as a
// public message of the current room (the fake server offline), and the server relays it back
// to everyone in the room as "uc". While a trade is open Safe goes as Trade and Bubble as
// TradeBubble. A '%' in the text would shift the server's fields, so it is dropped; a text that
// is then empty or blank is not sent. Typed chat rewrites its '@' mentions first (ChatMentions):
// each mention removed shows the notice "69720" for 4 s. No chat text is logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/ChatMentions.h"

class UserInfo;
enum class ChatType : int32_t;

class ChatXtHandler {
 public:
  static void Send(std::string_view message, ChatType type);
  static void SendTypedChatMessage(std::string_view message);
  static void SendBubbleChatMessage(std::string_view localizationDefId);
  // The def id, or "defId|data" when optional data is given.
  static void SendEmote(const std::string& emoteDefId, const std::optional<std::string>& optionalData = std::nullopt);
  static void ClearActiveEmote();
  static void ClearPersistentEmote();
  // "0" when no def id is given.
  static void SendHostPvp(const std::optional<std::string>& minigameDefId);
  static void ClearHostPvp();

  // The name a user shows in chat: the account name while the local player's name bars show
  // user names, else the localised name of the user's current avatar without its spaces.
  static std::string ShownName(const UserInfo& user);
  // Shown names of the avatars registered in the room.
  static ChatMentions::NameTable RoomNameTable();

  // Where chat notices go (text, seconds); unset: the notification window.
  inline static std::function<void(const std::string&, float)> showNotice;
  static void ShowNotice(const std::string& text, float seconds);
};
