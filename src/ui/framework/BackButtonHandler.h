#pragma once
// The back-button stack: whoever wants the device's back button (the Escape key) pushes an action
// when it opens and pops it when it closes; a press runs only the action on top, at most once per
// 0.25 s of real time. An action is on the stack at most once: actions compare by (owner, method),
// so pushing a window's back action again moves it to the top. The handler is made on first use
// (found in the scene, else a new object "BackButtonHandler" kept across scene loads).
#include <functional>
#include <limits>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/FunctionKey.h"

// A back action: a callback with the identity of its owner and method.
struct BackAction {
  const void* owner = nullptr;
  Engine::FunctionKey method{};
  std::function<void()> fn;

  template <class T>
  static BackAction Bind(T* obj, void (T::*m)()) {
    return {obj, Engine::MakeFunctionKey(m), [obj, m] { (obj->*m)(); }};
  }
  bool SameAs(const BackAction& other) const { return owner == other.owner && method == other.method; }
};

class BackButtonHandler : public SceneBehaviour {
  KVRT_TYPE(BackButtonHandler, SceneBehaviour, "BackButtonHandler")

 public:
  static constexpr float BackButtonMinimumTime = 0.25f;

  BackButtonHandler() = default;
  BackButtonHandler(const BackButtonHandler& other) : SceneBehaviour(other) {}

  static BackButtonHandler* instance();
  static void Push(BackAction onBackButton);
  static void Pop(const BackAction& onBackButton);
  // Pops every entry of `owner`.
  static void PopOwner(const void* owner);

  const std::vector<BackAction>& Stack() const { return _stack; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<BackAction> _stack;
  float _lastBackButtonTime = std::numeric_limits<float>::lowest();
  inline static Engine::Ref<BackButtonHandler> _instance;
};
