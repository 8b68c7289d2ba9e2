#pragma once
// One remote A/B setting, read from the setting's JSON text by member name; members absent from
// the text keep their defaults.
#include <string>
#include <string_view>

#include "engine/MemberTable.h"

struct RemoteTestSetting {
  KVRT_MEMBERS(RemoteTestSetting)

 public:
  bool testActive = false;
  std::string testType;
  std::string windowName;
  std::string testData;

  // Resets `out` and reads `json` into it. False with `error` set when the text is not a readable
  // JSON object (then `out` stays reset).
  static bool Parse(std::string_view json, RemoteTestSetting& out, std::string& error);
};
