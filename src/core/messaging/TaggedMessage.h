/*
 * A message that carries a string tag beside its event id; the tag is empty unless a constructor
 * sets it.
 */
#pragma once
#include <string>
#include <string_view>

#include "core/messaging/Message.h"

class TaggedMessage : public Message, public ITaggedMessage {
  KVRT_TYPE(TaggedMessage, Message, "TaggedMessage")

 public:
  TaggedMessage() = default;
  /* A single string is the tag, not the event id. */
  explicit TaggedMessage(std::string_view tag) : tag_(tag) {}
  TaggedMessage(std::string_view eventId, std::string_view tag) : Message(eventId), tag_(tag) {}

  const std::string& GetTag() const override { return tag_; }

 protected:
  std::string tag_;
};
