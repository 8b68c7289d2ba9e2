#pragma once
// What the scare-package stage window needs of the bus that opens it, without its class: the
// window's opening and closing, its open button, and the bus as an engine object (the window
// keeps a weak handle on it). LevelPNGhoulBus implements it.
#include <functional>

namespace Engine {
class Object;
}
class UI_Window_ScarePackageStage;

class ScarePackageStageHost {
 public:
  virtual void OnStageUIOpen(UI_Window_ScarePackageStage* window) = 0;
  virtual void OnStageUIClose() = 0;
  virtual void OnScarePackageButton(std::function<void()> onComplete) = 0;
  virtual Engine::Object* StageHostObject() = 0;

 protected:
  ScarePackageStageHost() = default;
  ScarePackageStageHost(const ScarePackageStageHost&) = default;
  ScarePackageStageHost& operator=(const ScarePackageStageHost&) = default;
  ~ScarePackageStageHost() = default;
};
