#include "ui/trading/UI_Window_Trade_List_Request.h"

#include "engine/BundleTypes.h"
#include "engine/WidgetKit.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"

// The request window does not carry its user yet: the label is filled from the given user.
void UI_Window_Trade_List_Request::Setup(const std::shared_ptr<UserInfo>& user) {
  ClearSlots();
  if (labelNoItems) labelNoItems->text = ItemDefs::LocalizedFormat("18727", {user ? user->GetUserName(true) : ""});
}

KVRT_BUNDLE_COMPONENT(UI_Window_Trade_List_Request);
