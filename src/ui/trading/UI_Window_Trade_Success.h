#pragma once
// The trade success popup, least form: the received item lists it was opened with.
#include <memory>
#include <vector>

struct TradeItem;

class UI_Window_Trade_Success {
 public:
  static void Open(std::vector<std::shared_ptr<TradeItem>> items) { opened.push_back(std::move(items)); }
  inline static std::vector<std::vector<std::shared_ptr<TradeItem>>> opened;
};
