#pragma once
#include "core/messaging/CoreMessageManager.h"

// The game's bus manager.
class MessageManager : public CoreMessageManager {
 public:
  static MessageManager* instance;
};
