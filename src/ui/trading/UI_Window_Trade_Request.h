#pragma once
// The trade request window, least form: whether it exists (a plain value its opener sets) and
// the requests asked of it (the owner's user name and the listing), in order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class UserInfo;
struct TradeItem;

class UI_Window_Trade_Request {
 public:
  static void Open(const std::shared_ptr<UserInfo>& owner, const std::shared_ptr<TradeItem>& listing);
  inline static bool exists = false;
  inline static std::vector<std::pair<std::string, std::shared_ptr<TradeItem>>> openings;
};
