#pragma once
// The parent gate window, least form: its static instance, its loading state and the gates asked
// for, in order (the page behind it opens only once a grown-up passes it).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class KVRTWindow;

class UI_Window_ParentChallenge : public Engine::Behaviour {
  KVRT_TYPE(UI_Window_ParentChallenge, Engine::Behaviour, "UI_Window_ParentChallenge")

 public:
  enum class ChallengeType : int32_t { PRIVACY = 2, TOS = 5 };
  struct Request {
    ChallengeType type;
    KVRTWindow* returnTo;
    std::string reason;
    bool scrollToBottom;
  };
  static void Open(ChallengeType type, KVRTWindow* returnTo, std::string reason, bool scrollToBottom) {
    Requests().push_back({type, returnTo, std::move(reason), scrollToBottom});
  }
  static std::vector<Request>& Requests() {
    static std::vector<Request> requests;
    return requests;
  }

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
