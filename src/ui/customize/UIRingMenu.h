#pragma once
// The radial menu that carries every picker of the customizer, least form: the picker types it
// was opened with, in order (`opened`), and how often it was closed. No menu is drawn or turned.
#include <cstdint>
#include <vector>

class UIRingMenu {
 public:
  enum class ERingMenuType : int32_t { None = 0, Color = 1, Eyes = 2, Patterns = 3 };
  std::vector<ERingMenuType> opened;
  int32_t closes = 0;
  void Open(ERingMenuType type) { opened.push_back(type); }
  void Close() { ++closes; }
};
