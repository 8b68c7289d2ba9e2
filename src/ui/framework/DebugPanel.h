#pragma once
// What the game asks of the developer tools' debug panel, without its class: showing or hiding
// its root group (the HUD's debug hide and show). Defined with the panel
// (tools/console/DebugPanel.cpp).
struct DebugPanel {
  static void SetGroupShown(bool shown);
};
