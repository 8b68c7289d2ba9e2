#pragma once
// Payloads of room chat ("uc": speaker's server id, data, chat type; later elements unread) and
// of server announcements ("ua": element 1 is "defId|minutes" instead of a sender, element 2 the
// system flag, any but "0"), and the four tagged bus messages room chat becomes. Each bus
// message's tag is the speaker's server id in decimal. An emote's data splits at its first '|'
// into the emote def id and the optional data (none without a '|').
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/messaging/Message.h"
#include "net/replies/XtMessage.h"

enum class ChatType : int32_t;

class ChatMessage : public XtMessage {
  KVRT_TYPE(ChatMessage, XtMessage, "ChatMessage")

 public:
  explicit ChatMessage(std::shared_ptr<const Fields> inData);
  int32_t ChatUserId = 0;
  // A view of element 3, valid as long as the message (or a copy) holds its fields.
  std::string_view Data;
  ::ChatType ChatType{0};
};

class ChatBusMessage : public Message, public ITaggedMessage {
  KVRT_TYPE(ChatBusMessage, Message, "ChatBusMessage")

 public:
  explicit ChatBusMessage(int32_t chatUserId);
  const std::string& GetTag() const override { return tag_; }
  int32_t ChatUserId = 0;

 private:
  std::string tag_;
};

class ChatTypedMessage : public ChatBusMessage {
  KVRT_TYPE(ChatTypedMessage, ChatBusMessage, "ChatTypedMessage")

 public:
  explicit ChatTypedMessage(const ChatMessage& chat);
  std::string TypedMessage;
  ::ChatType ChatType{0};
};

class ChatBubbleMessage : public ChatBusMessage {
  KVRT_TYPE(ChatBubbleMessage, ChatBusMessage, "ChatBubbleMessage")

 public:
  explicit ChatBubbleMessage(const ChatMessage& chat);
  // The localised text of the phrase.
  std::string GetMessage() const;
  std::string DefId;
  ::ChatType ChatType{0};
};

class ChatEmoteMessage : public ChatBusMessage {
  KVRT_TYPE(ChatEmoteMessage, ChatBusMessage, "ChatEmoteMessage")

 public:
  explicit ChatEmoteMessage(const ChatMessage& chat);
  std::string EmoteDefId;
  std::optional<std::string> OptionalData;
};

class ChatHostPvpMessage : public ChatBusMessage {
  KVRT_TYPE(ChatHostPvpMessage, ChatBusMessage, "ChatHostPvpMessage")

 public:
  explicit ChatHostPvpMessage(const ChatMessage& chat);
  int32_t FromUserId = 0;
  std::string MinigameDefId;
  // The host's bubble is cleared ("0").
  bool IsClear = false;
};

class SystemAnnouncementMessage : public XtMessage {
  KVRT_TYPE(SystemAnnouncementMessage, XtMessage, "SystemAnnouncementMessage")

 public:
  explicit SystemAnnouncementMessage(std::shared_ptr<const Fields> inData);
  std::string LocalizationDefId;
  std::optional<std::string> MinutesString;
  bool IsSystemMessage = false;
};
