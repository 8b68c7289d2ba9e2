#pragma once
// A window layer of the UI root: holds open windows in opening order and gives each newly pushed
// window the depth of the window below plus WindowDepth (StartDepth on an empty stack). Pushing
// the top again changes nothing; a window already lower in the stack is appended a second time.
// A window destroyed while stacked keeps its entry, which counts as absent (Top is then none).
#include <cstdint>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

class KVRTWindow;

class UIWindowStack : public ManagedBehaviour {
  KVRT_TYPE(UIWindowStack, ManagedBehaviour, "QXL.UI.UIWindowStack")
  KVRT_MEMBERS(UIWindowStack)

 public:
  UIWindowStack() = default;
  UIWindowStack(const UIWindowStack& other) : ManagedBehaviour(other), StartDepth(other.StartDepth), WindowDepth(other.WindowDepth) {}

  int32_t StartDepth = 1000;
  int32_t WindowDepth = 1000;

  const std::vector<Engine::Ref<KVRTWindow>>& Stack() const { return mStack; }
  KVRTWindow* Top() const;
  void Push(KVRTWindow* window);
  void Pop(KVRTWindow* window);

 private:
  std::vector<Engine::Ref<KVRTWindow>> mStack;
};
