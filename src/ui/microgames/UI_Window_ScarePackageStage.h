#pragma once
// The scare-package stage window, least form: whether it exists, a plain value its opener sets (`exists`).
class UI_Window_ScarePackageStage {
 public:
  inline static bool exists = false;
};
