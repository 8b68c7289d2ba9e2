/*
 * Splits chat and announcement replies into named fields. A room chat reply is parsed once into
 * ChatMessage, and the bus messages are then built from it, each taking the speaker's id and its
 * own reading of the same data string. They copy that string, so they can outlive the reply.
 */
#include "net/replies/social/ChatMessages.h"

#include <utility>

#include "model/ItemDefs.h"
#include "util/InvariantNumber.h"

ChatMessage::ChatMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  ChatUserId = XtMessage::Data.ReadInt();
  // At takes the view without moving the cursor, so Skip(1) must follow or the chat type would be
  // read from the data element.
  Data = XtMessage::Data.At(static_cast<int32_t>(XtMessage::Data.Position()));
  XtMessage::Data.Skip(1);
  ChatType = XtMessage::Data.ReadEnumInt<::ChatType>();
}

ChatBusMessage::ChatBusMessage(int32_t chatUserId) : ChatUserId(chatUserId), tag_(Invariant::ToString(chatUserId)) {}

ChatTypedMessage::ChatTypedMessage(const ChatMessage& chat)
    : ChatBusMessage(chat.ChatUserId), TypedMessage(chat.Data), ChatType(chat.ChatType) {}

ChatBubbleMessage::ChatBubbleMessage(const ChatMessage& chat)
    : ChatBusMessage(chat.ChatUserId), DefId(chat.Data), ChatType(chat.ChatType) {}

std::string ChatBubbleMessage::GetMessage() const { return ItemDefs::LocalizedString(DefId); }

ChatEmoteMessage::ChatEmoteMessage(const ChatMessage& chat) : ChatBusMessage(chat.ChatUserId) {
  const size_t bar = chat.Data.find('|');
  EmoteDefId = std::string(chat.Data.substr(0, bar));
  // "12|a|b" gives "12" and "a|b": later bars stay in the optional data.
  if (bar != std::string_view::npos) OptionalData = std::string(chat.Data.substr(bar + 1));
}

ChatHostPvpMessage::ChatHostPvpMessage(const ChatMessage& chat)
    : ChatBusMessage(chat.ChatUserId), FromUserId(chat.ChatUserId), MinigameDefId(chat.Data), IsClear(chat.Data == "0") {}

SystemAnnouncementMessage::SystemAnnouncementMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData), false) {
  const std::string& announcement = Params().at(1);
  const size_t bar = announcement.find('|');
  LocalizationDefId = announcement.substr(0, bar);
  if (bar != std::string::npos) {
    const size_t next = announcement.find('|', bar + 1);
    // "500|10|x" yields "10", "500|" an empty but present string, and "500" leaves it unset.
    MinutesString = announcement.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
  }
  IsSystemMessage = Data.ReadBool();
}
