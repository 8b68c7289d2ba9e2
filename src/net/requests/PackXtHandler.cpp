#include "net/requests/PackXtHandler.h"

#include "model/UserInfoMe.h"
#include "net/requests/BuyRequests.h"

void PackXtHandler::RequestPackStatusBuy(const std::string& defID) {
  UserInfo::Me::HasSentPurchaseMembershipEventThisSession = true;
  BuyRequests::Send("#sb", {defID});
}
