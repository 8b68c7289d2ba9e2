#pragma once
// The expeditions window, least form: whether it is open and which pets it has selected.
#include <algorithm>
#include <cstdint>
#include <vector>

class UI_Window_Expeditions {
 public:
  static UI_Window_Expeditions* instance() { return instance_; }
  static void SetInstance(UI_Window_Expeditions* window) { instance_ = window; }
  bool isPetSelected(int32_t petInvId) const {
    return std::find(selectedPetInvIds.begin(), selectedPetInvIds.end(), petInvId) != selectedPetInvIds.end();
  }
  bool isOpen = false;
  std::vector<int32_t> selectedPetInvIds;

 private:
  inline static UI_Window_Expeditions* instance_ = nullptr;
};
