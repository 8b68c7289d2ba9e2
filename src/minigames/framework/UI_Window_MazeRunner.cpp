/*
 * Records what the game asks of the maze window in static state, so callers need no window object,
 * and echoes each of these calls to the debug log.
 */
#include "minigames/framework/UI_Window_MazeRunner.h"

#include "core/logging/Dbg.h"
#include "util/InvariantNumber.h"

void UI_Window_MazeRunner::Open() {
  ++openings;
  open_ = true;
  DBG_LOG("#MazeRunner# window opened");
}

void UI_Window_MazeRunner::ObjectiveLog(const std::string& text, Engine::Color color) {
  log.push_back({text, color});
  DBG_LOG("#MazeRunner# window log: " + text);
}

void UI_Window_MazeRunner::OnDepositLocalPlayer(int32_t carried) {
  deposits.push_back(carried);
  DBG_LOG("#MazeRunner# window delivery of " + Invariant::ToString(carried));
}
