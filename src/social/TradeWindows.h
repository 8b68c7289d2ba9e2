#pragma once
// What the trade service needs of the trade windows above it, installed by the windows at
// start-up: opening or refreshing the live trade, showing its summary. Unset hooks do nothing.
#include <functional>
#include <memory>

struct TradeInfo;

struct TradeWindows {
  std::function<void(std::shared_ptr<TradeInfo> trade, bool isRefresh)> setupTrade2;
  std::function<void()> showSummary;

  static TradeWindows& Get() {
    static TradeWindows hooks;
    return hooks;
  }
};
