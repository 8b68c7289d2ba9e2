#include "net/requests/PlayerReportNotes.h"

#include <nlohmann/json.hpp>

std::string PlayerReportNotes::ToJson() const {
  nlohmann::ordered_json out;
  out["masterpieceUuid"] = masterpieceUuid;
  out["playerNotes"] = playerNotes;
  // Invalid UTF-8 in typed text is replaced rather than refused: the report still goes.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
