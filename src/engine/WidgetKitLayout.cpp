#include "engine/WidgetKitLayout.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"

namespace Engine {

void UITable::Update() {
  if (!repositionNow) return;
  repositionNow = false;
  Reposition();
}

void UICenterOnChild::CenterOn(Transform* target) {
  centered_ = target ? target->gameObject() : nullptr;
  onCenter.Invoke(centered_.get());
  onFinished.Invoke();
}

MemberTable UITable::MakeMemberTable() { return MemberTableBuilder<UITable>("Engine.UITable").Build(); }
MemberTable UIScrollView::MakeMemberTable() { return MemberTableBuilder<UIScrollView>("Engine.UIScrollView").Build(); }
MemberTable UICenterOnChild::MakeMemberTable() {
  return MemberTableBuilder<UICenterOnChild>("Engine.UICenterOnChild").Build();
}

KVRT_BUNDLE_COMPONENT(UITable);
KVRT_BUNDLE_COMPONENT(UIScrollView);
KVRT_BUNDLE_COMPONENT(UICenterOnChild);

}  // namespace Engine
