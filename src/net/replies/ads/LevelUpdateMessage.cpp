/*
 * Reads the level once the base has consumed the user name.
 */
#include "net/replies/ads/LevelUpdateMessage.h"

#include <utility>

LevelUpdateMessage::LevelUpdateMessage(std::shared_ptr<const Fields> inData) : UsernameXtMessage(std::move(inData)) {
  Level = Data.ReadInt();
}
