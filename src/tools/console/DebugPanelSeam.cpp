/*
 * Passes the world layer's hide request on to UI_Debug.
 */
#include "world/DebugPanelSeam.h"

#include "tools/console/UI_Debug.h"

void DebugPanelSeam::Hide() { UI_Debug::Hide(); }
