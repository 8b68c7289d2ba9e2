#pragma once
// The shop window, least form: whether it is open and shows an exchange shop.
class UI_Shop {
 public:
  static bool instance() { return open_; }
  static bool isExchangeShop() { return exchange_; }
  static void SetShown(bool open, bool exchange) {
    open_ = open;
    exchange_ = exchange;
  }

 private:
  inline static bool open_ = false;
  inline static bool exchange_ = false;
};
