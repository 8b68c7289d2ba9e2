/*
 * Turns each kind of chat action into a text and a ChatType and passes both through Send, the one
 * place that cleans the text, drops blank messages, adjusts the type for a trade and reaches the
 * network. Typed chat first swaps mentions for user ids, using a name table built from the avatars
 * registered at that moment.
 */
#include "net/ChatXtHandler.h"

#include <algorithm>

#include "actors/ActorBase.h"
#include "model/AvatarInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/ChatType.h"
#include "net/requests/SpecialEmoteID.h"
#include "social/TradeManager.h"
#include "ui/framework/FrameworkWindows.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"
#include "actors/AvatarManager.h"

namespace {

// Types other than Bubble and Safe, such as emotes, keep their type during a trade.
ChatType ForTrade(ChatType type) {
  if (!TradeManager::isTrading()) return type;
  if (type == ChatType::Bubble) return ChatType::TradeBubble;
  if (type == ChatType::Safe) return ChatType::Trade;
  return type;
}

std::string ChatWithoutPercent(std::string_view message) {
  std::string text(message);
  text.erase(std::remove(text.begin(), text.end(), '%'), text.end());
  return text;
}

}  // namespace

void ChatXtHandler::Send(std::string_view message, ChatType type) {
  const std::string text = ChatWithoutPercent(message);
  // Checked after the percent signs are gone, so "% %" counts as blank. The trim serves only this
  // test; the text sent keeps its outer spaces.
  if (TextUtf16::Trim(text).empty()) return;
  NetworkManager::SendString({text, Invariant::ToString(static_cast<int32_t>(ForTrade(type)))});
}

void ChatXtHandler::SendTypedChatMessage(std::string_view message) {
  // Without an '@' there is nothing to rewrite, which saves building the room's name table.
  if (message.find('@') == std::string_view::npos) return Send(message, ChatType::Safe);
  const ChatMentions::Outgoing rewritten = ChatMentions::ToIds(message, RoomNameTable());
  // Notices come before Send, so a message made up only of removed mentions still shows them
  // although nothing is sent.
  for (int32_t i = 0; i < rewritten.removed; ++i) ShowNotice(ItemDefs::LocalizedString("69720"), 4.0f);
  Send(rewritten.text, ChatType::Safe);
}

void ChatXtHandler::SendBubbleChatMessage(std::string_view localizationDefId) {
  Send(localizationDefId, ChatType::Bubble);
}

void ChatXtHandler::SendEmote(const std::string& emoteDefId, const std::optional<std::string>& optionalData) {
  Send(optionalData ? emoteDefId + "|" + *optionalData : emoteDefId, ChatType::Emote);
}

void ChatXtHandler::ClearActiveEmote() { Send(SpecialEmoteID::RemoveActiveEmote, ChatType::Emote); }

void ChatXtHandler::ClearPersistentEmote() { Send(SpecialEmoteID::RemoveActivePersistentEmote, ChatType::Emote); }

void ChatXtHandler::SendHostPvp(const std::optional<std::string>& minigameDefId) {
  Send(minigameDefId ? *minigameDefId : std::string("0"), ChatType::HostPVP);
}

void ChatXtHandler::ClearHostPvp() { Send("0", ChatType::HostPVP); }

// Spaces are dropped because a mention ends at the first character that is no ASCII letter or
// digit: "Sir Bo" is shown as "SirBo" and can be matched whole. A user without a current avatar
// gets an empty name.
std::string ChatXtHandler::ShownName(const UserInfo& user) {
  if (UserInfo::Me::BarIsUserName()) return user.GetUserName(false);
  std::string name = user.CurrentAvInfo ? user.CurrentAvInfo->LocalizedNameText() : std::string();
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

ChatMentions::NameTable ChatXtHandler::RoomNameTable() {
  ChatMentions::NameTable table;
  for (const auto& [id, actor] : AvatarManager::registeredAvatars) {
    const ActorBase* avatar = actor.get();
    // Registered entries may lack an actor or a user record; those have no name to offer.
    if (!avatar || !avatar->userInfo) continue;
    const UserInfo& user = *avatar->userInfo;
    ChatMentions::AddName(table, ShownName(user), user.sfsUserId(), user.userNameStatus == UserNameStatus::Moderated);
  }
  return table;
}

void ChatXtHandler::ShowNotice(const std::string& text, float seconds) {
  if (showNotice) showNotice(text, seconds);
  else UI_Window_Notification::OpenWindow(text, "", seconds, "", nullptr);
}
