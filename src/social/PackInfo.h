#pragma once
// A pack: what the log-in reply tells of the player's pack, or a pack record of the pack
// replies. The record (Read) is 20 fields: id, allegiance, locked ("1"), owner name and status,
// language, name, name approved ("1" gives MODERATED, else NEEDS_MODERATION), member count,
// creation time (Unix milliseconds, kept as local time), announcement and the nine crest def
// ids. A record whose id is "0" is two fields: the id follows and nothing else is set. Reading
// notes the device time as the last update. A short record or a number field that does not read
// raises as the reader does.
#include <cstdint>
#include <memory>
#include <string>

#include "social/PackCrestInfo.h"
#include "social/PackEnums.h"
#include "util/DateTime.h"

class XtReader;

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
  PackNameStatus nameStatus = PackNameStatus::NEEDS_MODERATION;
  int32_t memberCount = 0;
  // Creation time stamp as the log-in reply sends it.
  int64_t createdTs = 0;
  // Creation time of a record, local.
  DateTime createdTime;
  DateTime lastUpdate;
  PackCrestInfo crest;

  static std::shared_ptr<PackInfo> Read(XtReader& reader);
  // The name when moderated; else the localized "41981" with the owner's shown name.
  std::string NameForDisplay() const;
};
