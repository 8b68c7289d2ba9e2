#pragma once
// The create-account window ("UI_Window_Upsell"), least form: its type and focus, set by its
// set-up routine or by Open.
#include <cstdint>

#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

class UI_Window_Upsell : public KVRTWindow {
  KVRT_TYPE(UI_Window_Upsell, KVRTWindow, "UI_Window_Upsell")

 public:
  enum class ETYPE : int32_t { CREATEACCOUNT = 0, PARENTCHANGECHATTYPE = 1, CHATDEGRADED = 2, NEEDPARENTPERMISSION = 3, SOCIALCONTRACT = 4 };
  enum class ECreateAccountFocus : int32_t {
    GENERAL = 0,
    QUIBS = 1,
    BUDDIES_TREASUREHUNTS = 2,
    TRADING_SWITCHING = 3,
    CHAT = 4,
    GEMBONUS = 5,
    JOURNAL = 6,
    CODEREDEMPTION = 7,
    NEWMEMBER = 8,
  };
  static constexpr const char* _windowId = "UI_Window_Upsell";
  UI_Window_Upsell() = default;
  UI_Window_Upsell(const UI_Window_Upsell& other) = default;

  using KVRTWindow::Open;
  // Opens the window by name and sets it up.
  static void Open(ETYPE type, ECreateAccountFocus focus);
  Engine::Routine Setup(ETYPE inType, ECreateAccountFocus inFocus);

  ETYPE type = ETYPE::CREATEACCOUNT;
  ECreateAccountFocus focus = ECreateAccountFocus::GENERAL;
  bool setUp = false;
};
