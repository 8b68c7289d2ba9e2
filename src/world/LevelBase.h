#pragma once
// The loaded level's scene data, least form: the skin bundle of its windows.
#include <string>

class LevelBase {
 public:
  static LevelBase* instance() { return instance_; }
  static void SetInstance(LevelBase* level) { instance_ = level; }
  std::string windowSkinBundleID;

 private:
  inline static LevelBase* instance_ = nullptr;
};
