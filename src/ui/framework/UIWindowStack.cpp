/*
 * Keeps pushed windows in order under this object and derives each depth from the entry on top.
 * With the defaults, three pushes give 1000, 2000 and 3000. Pop takes out one entry and leaves the
 * other depths as they are.
 */
#include "ui/framework/UIWindowStack.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "ui/framework/KVRTWindow.h"

Engine::MemberTable UIWindowStack::MakeMemberTable() {
  return Engine::MemberTableBuilder<UIWindowStack>("QXL.UI.UIWindowStack")
      .Field("StartDepth", &UIWindowStack::StartDepth)
      .Field("WindowDepth", &UIWindowStack::WindowDepth)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UIWindowStack);

KVRTWindow* UIWindowStack::Top() const { return mStack.empty() ? nullptr : mStack.back().get(); }

void UIWindowStack::Push(KVRTWindow* window) {
  if (!window) return;
  KVRTWindow* top = Top();
  if (top == window) return;
  window->transform()->SetParent(transform(), false);
  window->transform()->SetLocalPosition({0, 0, 0});
  window->SetDepth(top ? top->Depth() + WindowDepth : StartDepth);
  mStack.emplace_back(window);
}

void UIWindowStack::Pop(KVRTWindow* window) {
  if (!window) return;
  window->OnPop();
  for (auto it = mStack.begin(); it != mStack.end(); ++it)
    if (it->get() == window) {
      // Erasing invalidates the iterator, so the loop must end here; of a window stacked twice,
      // the lower entry goes.
      mStack.erase(it);
      return;
    }
}
