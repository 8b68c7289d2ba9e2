#pragma once
// The player-shop sale receipt, least form: each sale goes through the popup queue as the window
// "UI_Window_MyShop_SoldItem"; the sales shown are kept in order.
#include <memory>
#include <vector>

class DenStoreBuyMessage;

class UI_Window_MyShop_SoldItem {
 public:
  static constexpr const char* _windowId = "UI_Window_MyShop_SoldItem";
  static void QueueWindow(std::shared_ptr<DenStoreBuyMessage> sale);
  inline static std::vector<std::shared_ptr<DenStoreBuyMessage>> shown;
};
