#pragma once
// The trade-hosting window, least form: the number of times it was asked to open and the records
// the trade window handed it as picked, in order.
#include <memory>
#include <vector>

class PurchasedItemInfo;

class UI_Window_Trade_Host {
 public:
  static void Open() { ++openings; }
  static void SetSelectedTradeItem(const std::shared_ptr<PurchasedItemInfo>& record) { selected.push_back(record); }
  inline static int openings = 0;
  inline static std::vector<std::shared_ptr<PurchasedItemInfo>> selected;
};
