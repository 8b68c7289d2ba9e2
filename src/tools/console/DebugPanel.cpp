#include "ui/framework/DebugPanel.h"

// The debug panel's answers to the game.
#include "tools/console/UI_Debug.h"

void DebugPanel::SetGroupShown(bool shown) { UI_Debug::groupOnOffActive = shown; }
void DebugPanel::Hide() { UI_Debug::Hide(); }
