#pragma once
// The waterfall's refraction helper, least form: its instance (set by tests; none in the world
// today) and the switches of its refraction camera asked of it, in order.
#include <vector>

class WaterfallHelper {
 public:
  static WaterfallHelper* instance() { return current; }
  inline static WaterfallHelper* current = nullptr;
  void SetRefractionCameraEnabled(bool on) { refractionCameraSwitches.push_back(on); }
  std::vector<bool> refractionCameraSwitches;
};
