#pragma once
// The pack information window, least form: the pack ids it was opened for, in order.
#include <cstdint>
#include <vector>

class UI_Window_PackInfo {
 public:
  static void OpenWindow(int32_t packId) { opened.push_back(packId); }
  inline static std::vector<int32_t> opened;
};
