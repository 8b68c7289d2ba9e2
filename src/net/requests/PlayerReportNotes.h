#pragma once
// The notes of a player report: the reported artwork's UUID (empty when the report is about no
// artwork) and the reporter's own words, written as a JSON object with the two text members in
// that order.
#include <string>

struct PlayerReportNotes {
  std::string masterpieceUuid;
  std::string playerNotes;

  // {"masterpieceUuid":"…","playerNotes":"…"}, JSON-escaped.
  std::string ToJson() const;
};
