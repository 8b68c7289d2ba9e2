#pragma once
// What the game asks of the developer tools' debug panel, without its class: showing or hiding
// its root group (the HUD's debug hide and show), and hiding the panel (the room manager, in an
// editor level). Defined with the panel (tools/console/DebugPanel.cpp).
struct DebugPanel {
  static void SetGroupShown(bool shown);
  static void Hide();
};
