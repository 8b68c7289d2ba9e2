#pragma once
// What the room manager asks of the developer tools' debug panel: hiding it in an editor level.
// The tools define it (tools/console/DebugPanelSeam.cpp).

struct DebugPanelSeam {
  static void Hide();
};
