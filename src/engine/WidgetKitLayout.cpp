/*
 * Keeps a scroll position and arranges list entries around it. `MoveRelative` and `ResetPosition`
 * change the position, and `onMove` then drives `WrapContent`, which shifts entries by whole list
 * lengths. That link is made by `Listen`, called from the two sorts, so wrapping follows the view
 * only once a sort has found a view among the parents. A sort also takes the snapshot of children
 * that layout and wrapping work on.
 */
#include "engine/WidgetKitLayout.h"

#include <algorithm>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"

namespace Engine {

void UITable::Update() {
  if (!repositionNow) return;
  // Cleared before the layout, so an `onReposition` listener that sets it again gets another
  // layout at the next update.
  repositionNow = false;
  Reposition();
}

void UIScrollView::MoveRelative(Vector3 delta) {
  scrollPosition_ = scrollPosition_ + delta;
  onMove.Invoke();
}

void UIScrollView::ResetPosition() {
  ++resetCount;
  scrollPosition_ = Vector3::zero();
  onMove.Invoke();
}

void UICenterOnChild::CenterOn(Transform* target) {
  // Moving by the difference lands on the target: from 100 to a child at 300 the delta is 200. A
  // null target moves nothing, but still clears the centred object and runs both delegates,
  // `onCenter` with null.
  if (UIScrollView* view = target ? GetComponent<UIScrollView>() : nullptr)
    view->MoveRelative(target->localPosition() - view->scrollPosition());
  centered_ = target ? target->gameObject() : nullptr;
  onCenter.Invoke(centered_.get());
  onFinished.Invoke();
}

UIWrapContent::~UIWrapContent() = default;

bool UIWrapContent::Vertical() const { return view_ && view_->movement == UIScrollView::Movement::Vertical; }

void UIWrapContent::Listen() {
  // A view already found has its listener, and adding another would wrap twice per move.
  if (view_) return;
  view_ = GetComponentInParent<UIScrollView>();
  if (!view_) return;
  // The list holds a `Ref` and tests it, because the view may outlast this component.
  view_->onMove.Add([self = Ref<UIWrapContent>(this)] {
    if (self) self->WrapContent();
  });
}

// The active children of the content, in child order.
static std::vector<Ref<Transform>> ActiveChildren(Transform* content) {
  std::vector<Ref<Transform>> children;
  for (int i = 0; i < content->childCount(); ++i)
    if (Transform* child = content->GetChild(i); child && child->gameObject()->activeSelf()) children.emplace_back(child);
  return children;
}

void UIWrapContent::SortBasedOnScrollMovement() {
  Listen();
  // Children added or activated later stay out of the list until the next sort.
  entries_ = ActiveChildren(transform());
  const bool vertical = Vertical();
  std::stable_sort(entries_.begin(), entries_.end(), [vertical](const Ref<Transform>& a, const Ref<Transform>& b) {
    // Larger y is higher up, so the vertical order is descending while the horizontal one ascends.
    return vertical ? a->localPosition().y > b->localPosition().y : a->localPosition().x < b->localPosition().x;
  });
  LayOut();
}

void UIWrapContent::SortAlphabetically() {
  Listen();
  entries_ = ActiveChildren(transform());
  std::stable_sort(entries_.begin(), entries_.end(), [](const Ref<Transform>& a, const Ref<Transform>& b) {
    return a->gameObject()->name() < b->gameObject()->name();
  });
  LayOut();
}

void UIWrapContent::LayOut() {
  const bool vertical = Vertical();
  for (size_t i = 0; i < entries_.size(); ++i) {
    // A missing entry keeps its index, which leaves a gap of one `itemSize` instead of moving the
    // later ones up.
    if (!entries_[i]) continue;
    const float along = static_cast<float>(i) * static_cast<float>(itemSize);
    Vector3 place = entries_[i]->localPosition();
    if (vertical) place.y = -along;
    else place.x = along;
    entries_[i]->SetLocalPosition(place);
  }
  WrapContent();
}

void UIWrapContent::WrapContent() {
  const float length = static_cast<float>(itemSize) * static_cast<float>(entries_.size());
  // With a length of zero or less the loops below could run without end, as their steps would not
  // bring an entry closer.
  if (length <= 0) return;
  const bool vertical = Vertical();
  const Vector3 centre = view_ ? view_->scrollPosition() : Vector3::zero();
  for (const Ref<Transform>& entry : entries_) {
    if (!entry) continue;
    Vector3 place = entry->localPosition();
    float& along = vertical ? place.y : place.x;
    // Five entries of size 100 give length 500. Around 0, those at 300 and 400 exceed 250 and go
    // to -200 and -100; one at exactly 250 would stay.
    const float middle = vertical ? centre.y : centre.x;
    while (along - middle > length * 0.5f) along -= length;
    while (along - middle < -length * 0.5f) along += length;
    entry->SetLocalPosition(place);
  }
}

MemberTable UITable::MakeMemberTable() { return MemberTableBuilder<UITable>("Engine.UITable").Build(); }
MemberTable UIScrollView::MakeMemberTable() {
  return MemberTableBuilder<UIScrollView>("Engine.UIScrollView").Field("movement", &UIScrollView::movement).Build();
}
MemberTable UICenterOnChild::MakeMemberTable() {
  return MemberTableBuilder<UICenterOnChild>("Engine.UICenterOnChild").Build();
}
MemberTable UIWrapContent::MakeMemberTable() {
  return MemberTableBuilder<UIWrapContent>("Engine.UIWrapContent").Field("itemSize", &UIWrapContent::itemSize).Build();
}

KVRT_BUNDLE_COMPONENT(UITable);
KVRT_BUNDLE_COMPONENT(UIScrollView);
KVRT_BUNDLE_COMPONENT(UICenterOnChild);
KVRT_BUNDLE_COMPONENT(UIWrapContent);

}  // namespace Engine
