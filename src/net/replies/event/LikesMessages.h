#pragma once
// The likes web service's bus messages (not replies), posted by class name and tagged with the
// item's UUID so that a like counter hears its own item only.
#include <cstdint>
#include <string>

#include "core/messaging/Message.h"

class GetItemLikeCountMessage : public Message, public ITaggedMessage {
  KVRT_TYPE(GetItemLikeCountMessage, Message, "GetItemLikeCountMessage")

 public:
  const std::string& GetTag() const override { return itemUUID; }
  std::string itemUUID;
  int32_t totalLikes = 0;
};

class GetItemLikeStatusMessage : public Message, public ITaggedMessage {
  KVRT_TYPE(GetItemLikeStatusMessage, Message, "GetItemLikeStatusMessage")

 public:
  const std::string& GetTag() const override { return itemUUID; }
  std::string itemUUID;
  bool isLiked = false;
};
