#pragma once
// The wish builder window, least form: whether it exists (`exists`, also set by other openers),
// the well it was opened for, and whether its display root is shown. `OpenWindow` records the
// well and marks the window as existing; `CloseWindow` clears both. No window is shown: no menus,
// prices, requests or replies.
#include "engine/Object.h"
#include "world/machines/WishingWell.h"

class UI_Window_WishBuilder {
 public:
  inline static bool exists = false;
  inline static bool displayRootShown = true;
  inline static Engine::Ref<WishingWell> well;

  static void OpenWindow(WishingWell* forWell) {
    well = forWell;
    exists = true;
    displayRootShown = true;
  }
  static void CloseWindow() {
    well = nullptr;
    exists = false;
    displayRootShown = true;
  }
};
