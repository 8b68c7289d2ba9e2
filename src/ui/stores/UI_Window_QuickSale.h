#pragma once
// The timed quick-sale window, least form: the openings asked of it (store def id, quick-sale
// list def id), in order. No window is shown.
#include <string>
#include <utility>
#include <vector>

class UI_Window_QuickSale {
 public:
  inline static std::vector<std::pair<std::string, std::string>> openings;
  static void OpenWindow(const std::string& storeDefId, const std::string& listDefId) {
    openings.emplace_back(storeDefId, listDefId);
  }
};
