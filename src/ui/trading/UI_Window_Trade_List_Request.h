#pragma once
// The request list panel of the trade window: the items offered in a trade request. Emptied by
// Setup, which the request window calls when it opens; the empty label names its user.
#include <memory>

#include "ui/trading/UI_Window_Trade_List_Base.h"

class UserInfo;

class UI_Window_Trade_List_Request : public UI_Window_Trade_List_Base {
  KVRT_TYPE(UI_Window_Trade_List_Request, UI_Window_Trade_List_Base, "UI_Window_Trade_List_Request")

 public:
  UI_Window_Trade_List_Request() = default;
  UI_Window_Trade_List_Request(const UI_Window_Trade_List_Request& other) : UI_Window_Trade_List_Base(other) {}

  void Setup(const std::shared_ptr<UserInfo>& user);
};
