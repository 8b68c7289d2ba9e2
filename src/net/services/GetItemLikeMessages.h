#pragma once
// The likes service's answers on the bus, posted by type and tagged with the item's id, so that a
// like counter hears its own item only.
#include <cstdint>
#include <string>
#include <utility>

#include "core/messaging/IMessage.h"
#include "core/messaging/Message.h"

class GetItemLikeCountMessage : public Message, public ITaggedMessage {
  KVRT_TYPE(GetItemLikeCountMessage, Message, "GetItemLikeCountMessage")

 public:
  GetItemLikeCountMessage(std::string uuid, int32_t likes) : itemUUID(std::move(uuid)), totalLikes(likes) {}
  const std::string& GetTag() const override { return itemUUID; }
  std::string itemUUID;
  int32_t totalLikes = 0;
};

class GetItemLikeStatusMessage : public Message, public ITaggedMessage {
  KVRT_TYPE(GetItemLikeStatusMessage, Message, "GetItemLikeStatusMessage")

 public:
  GetItemLikeStatusMessage(std::string uuid, bool liked) : itemUUID(std::move(uuid)), isLiked(liked) {}
  const std::string& GetTag() const override { return itemUUID; }
  std::string itemUUID;
  bool isLiked = false;
};
