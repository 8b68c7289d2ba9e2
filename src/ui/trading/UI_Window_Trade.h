#pragma once
// The live trade window, least form: the set-ups asked of it (the trade, or none for the current
// one, and whether each was a refresh).
#include <memory>
#include <vector>

struct TradeInfo;

class UI_Window_Trade {
 public:
  struct Setup {
    std::shared_ptr<TradeInfo> trade;
    bool isRefresh = false;
  };
  static void SetupTrade2(std::shared_ptr<TradeInfo> trade, bool isRefresh) {
    setups.push_back({std::move(trade), isRefresh});
  }
  inline static std::vector<Setup> setups;
};
