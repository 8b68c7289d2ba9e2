#pragma once
// The party room join "sj": the party def id, then "1" when the debug flag ignores the party's
// availability. The server answers with a room join "rj".
#include <string_view>

class PartyXtHandler {
 public:
  static void RequestJoin(std::string_view partyDefId, bool ignoreAvailability);
};
