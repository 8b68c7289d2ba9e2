#pragma once
// A pack, least form: what the log-in reply tells of the player's pack.
#include <cstdint>
#include <string>

#include "social/PackCrestInfo.h"

struct PackInfo {
  int32_t packId = 0;
  int32_t alpha = 0;
  bool locked = false;
  std::string ownerUserName;
  int32_t ownerUserNameStatus = 0;
  int32_t language = 0;
  std::string name;
  std::string announcement;
  bool moderated = false;
  bool needsNewName = false;
  int32_t memberCount = 0;
  // Creation time stamp as the server sends it.
  int64_t createdTs = 0;
  PackCrestInfo crest;

  // The name when moderated; else the localized "41981" with the owner's shown name.
  std::string NameForDisplay() const;
};
