#pragma once
#include "core/messaging/CoreMessageManager.h"

// The game's bus manager; other code tests `instance()` before sending window messages.
class MessageManager : public CoreMessageManager {
  KVRT_TYPE(MessageManager, CoreMessageManager, "MessageManager")
  KVRT_MANAGER_INSTANCE(MessageManager, CoreMessageManager)

 public:
  MessageManager() = default;
  MessageManager(const MessageManager& other) = default;
};
