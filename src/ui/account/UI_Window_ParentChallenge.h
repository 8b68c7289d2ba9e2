#pragma once
// The parent gate window, least form: its static instance and its loading state.
#include "engine/Behaviour.h"
#include "engine/Object.h"

class UI_Window_ParentChallenge : public Engine::Behaviour {
  KVRT_TYPE(UI_Window_ParentChallenge, Engine::Behaviour, "UI_Window_ParentChallenge")

 public:
  static UI_Window_ParentChallenge* instance() { return instance_.get(); }
  void Loading(bool on) { loading_ = on; }
  bool IsLoading() const { return loading_; }

 protected:
  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 private:
  inline static Engine::Ref<UI_Window_ParentChallenge> instance_;
  bool loading_ = false;
};
