/*
 * Appends each request to the shared openings list; a null owner is recorded as an empty name.
 */
#include "ui/trading/UI_Window_Trade_Request.h"

#include "model/TradeItem.h"
#include "model/UserInfo.h"

void UI_Window_Trade_Request::Open(const std::shared_ptr<UserInfo>& owner, const std::shared_ptr<TradeItem>& listing) {
  openings.emplace_back(owner ? owner->userName() : std::string(), listing);
}
