#pragma once
// "#lu", a player's level changed: element 2 the user name (the bus tag), element 3 the level.
#include <cstdint>
#include <memory>

#include "net/replies/UsernameXtMessage.h"

class LevelUpdateMessage : public UsernameXtMessage {
  KVRT_TYPE(LevelUpdateMessage, UsernameXtMessage, "LevelUpdateMessage")

 public:
  explicit LevelUpdateMessage(std::shared_ptr<const Fields> inData);

  int32_t Level = 0;
};
