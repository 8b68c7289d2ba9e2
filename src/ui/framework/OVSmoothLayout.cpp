/*
 * Keeps pairs of a visible child and a proxy, lets the canvas layout position the proxies and
 * moves the children after them. Changes to the list go through MarkAsDirty, which raises the
 * dirty flag a frame later; LateUpdate then runs one LayoutPass, which hands each pair to
 * PlacePair. Running tweens are found again by id, one id per pair and one for the layout as a
 * whole, so old tweens are killed before new ones start. Scrolling reads the proxies too, but
 * keeps its own tween.
 */
#include "ui/framework/OVSmoothLayout.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/framework/OVSmoothLayoutChangeDetector.h"
#include "ui/framework/OVSmoothLayoutContentSizeReporter.h"
#include "ui/framework/OVSmoothLayoutSizeApplier.h"

using OV::Waiters::WaitController;

namespace {

// Vectors are equal when their squared distance is below 1e-10.
bool Same(Engine::Vector2 a, Engine::Vector2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-10f;
}

// Covers a pair's position and size tweens together, as both carry the same id.
bool AnyActive(const Engine::TweenId& id) {
  for (const Engine::TweenPtr& t : Engine::TweenLibrary::TweensById(id))
    if (t && t->IsActive()) return true;
  return false;
}

// Anchors and pivot decide what an anchored position and a size delta mean, so both rectangles
// need the same ones for copied values to give the same place.
void CopyFrame(const Engine::RectTransform& from, Engine::RectTransform& to) {
  to.SetAnchorMin(from.anchorMin());
  to.SetAnchorMax(from.anchorMax());
  to.SetPivot(from.pivot());
}

}  // namespace

OVSmoothLayout::OVSmoothLayout(const OVSmoothLayout& other)
    : SceneBehaviour(other),
      _targetParent(other._targetParent),
      _srcParent(other._srcParent),
      _initFromExistingHeirarchy(other._initFromExistingHeirarchy),
      _animatedResizeSelf(other._animatedResizeSelf),
      _scrollRect(other._scrollRect),
      _animationDuration(other._animationDuration) {}

// The pair ids are made from the pairs themselves, so their tweens are killed here, while the
// pairs still exist.
OVSmoothLayout::~OVSmoothLayout() {
  if (_markDirtyWaiter) _markDirtyWaiter->Cancel();
  for (const auto& pair : _rectPairs) Engine::TweenLibrary::Kill(PairId(*pair));
  Engine::TweenLibrary::Kill(LayoutId());
  if (_scrollTween) _scrollTween->Kill();
}

void OVSmoothLayout::Setup() {
  if (_isSetup) return;
  _isSetup = true;  // before adopting: AddChild sets up a layout not yet set up
  Engine::RectTransform* src = _srcParent.get();
  if (src && _initFromExistingHeirarchy) {
    // Collected first, because AddChild moves each child out of this parent and puts a proxy into
    // it, which would upset a loop by index.
    std::vector<Engine::RectTransform*> existing;
    for (int i = 0; i < src->transform()->childCount(); ++i)
      if (auto* r = src->transform()->GetChild(i)->GetComponent<Engine::RectTransform>()) existing.push_back(r);
    for (Engine::RectTransform* r : existing) AddChild(r);
  } else if (src && src->transform()->childCount() > 0) {
    Dbg::LogError("Smooth Layout Error: src parent has children but component is not expecting an existing heirarchy!!!");
  }
  if (src && !src->GetComponent<OVSmoothLayoutChangeDetector>())
    src->gameObject()->AddComponent<OVSmoothLayoutChangeDetector>()->Setup(this);
}

// Moves the child under the target parent and puts a proxy in its place under the source parent.
// The proxy takes over what the canvas layout works with: the rectangle, the layout element and
// the active state. Without a child or either parent, no pair is made.
void OVSmoothLayout::AddChild(Engine::RectTransform* inChild) {
  Setup();
  Engine::RectTransform* target = _targetParent.get();
  Engine::RectTransform* src = _srcParent.get();
  if (!inChild || !target || !src) return;
  inChild->transform()->SetParent(target->transform(), false);
  Engine::GameObject* proxyObject = Engine::GameObject::Create("smoothLayoutSrc(" + inChild->gameObject()->name() + ")");
  Engine::RectTransform* proxy = proxyObject->AddComponent<Engine::RectTransform>();
  proxy->SetAnchoredPosition(inChild->anchoredPosition());
  proxy->SetSizeDelta(inChild->sizeDelta());
  CopyFrame(*inChild, *proxy);
  auto pair = std::make_unique<RectPair>();
  pair->TargetRect = inChild;
  pair->SrcRect = proxy;
  // The layout settings belong on the proxy, since that is the object being laid out, so the
  // child's own element is copied over and removed.
  if (const auto* element = inChild->GetComponent<Engine::LayoutElement>()) {
    auto* copy = proxyObject->AddComponent<Engine::LayoutElement>();
    copy->ignoreLayout = element->ignoreLayout;
    copy->minWidth = element->minWidth;
    copy->minHeight = element->minHeight;
    copy->preferredWidth = element->preferredWidth;
    copy->preferredHeight = element->preferredHeight;
    copy->flexibleWidth = element->flexibleWidth;
    copy->flexibleHeight = element->flexibleHeight;
    copy->priority = element->priority;
    Engine::Object::DestroyImmediate(const_cast<Engine::LayoutElement*>(element));
  }
  // The size applier and the content size reporter write into a layout element on the proxy, so
  // one is added when the child brought none. A child with both components has them share that
  // element.
  if (auto* applier = inChild->GetComponent<OVSmoothLayoutSizeApplier>()) {
    auto* element = proxyObject->GetComponent<Engine::LayoutElement>();
    if (!element) element = proxyObject->AddComponent<Engine::LayoutElement>();
    applier->Setup(element, this);
  }
  if (auto* reporter = inChild->GetComponent<OVSmoothLayoutContentSizeReporter>()) {
    auto* element = proxyObject->GetComponent<Engine::LayoutElement>();
    if (!element) element = proxyObject->AddComponent<Engine::LayoutElement>();
    reporter->Setup(element, this);
    // Such a child has its height tweened even in a pass that snaps; PlacePair then sets only the
    // position and width at once.
    pair->_snapHeight = false;
  }
  // Parented only now, so the proxy enters the layout with its element and sizes in place. A
  // hidden child gets a hidden proxy, which PlacePair skips.
  proxyObject->transform()->SetParent(src->transform(), false);
  proxyObject->SetActive(inChild->gameObject()->activeSelf());
  _rectPairs.push_back(std::move(pair));
  MarkAsDirty();
}

// Returns the number of pairs when the pair is not found. Callers pass a pair that GetRectPair has
// just returned, so they use the result unchecked.
size_t OVSmoothLayout::IndexOf(const RectPair* pair) const {
  for (size_t i = 0; i < _rectPairs.size(); ++i)
    if (_rectPairs[i].get() == pair) return i;
  return _rectPairs.size();
}

// Accepts either side of a pair, the visible child or its proxy; null or an unknown rectangle
// gives null.
OVSmoothLayout::RectPair* OVSmoothLayout::GetRectPair(const Engine::RectTransform* inChild) const {
  if (!inChild) return nullptr;
  for (const auto& p : _rectPairs)
    if (p->SrcRect.get() == inChild || p->TargetRect.get() == inChild) return p.get();
  return nullptr;
}

OVSmoothLayout::RectPair* OVSmoothLayout::GetRectPair(int32_t inChildIndex) const {
  if (inChildIndex < 0 || static_cast<size_t>(inChildIndex) >= _rectPairs.size()) return nullptr;
  return _rectPairs[static_cast<size_t>(inChildIndex)].get();
}

void OVSmoothLayout::RemoveChild(Engine::RectTransform* inChild, bool inDestroy) {
  RectPair* pair = GetRectPair(inChild);
  if (!pair) return;
  // Has to come before the erase below, which frees the pair that the id is made from.
  Engine::TweenLibrary::Kill(PairId(*pair));
  if (inDestroy) {
    for (Engine::RectTransform* r : {pair->SrcRect.get(), pair->TargetRect.get()}) {
      if (!r) continue;
      // Detached at once, so neither parent counts the object any longer, even if its destruction
      // comes later.
      r->transform()->SetParent(nullptr, false);
      Engine::Object::Destroy(r->gameObject());
    }
  }
  _rectPairs.erase(_rectPairs.begin() + static_cast<std::ptrdiff_t>(IndexOf(pair)));
  MarkAsDirty();
}

void OVSmoothLayout::RemoveChild(int32_t inChildIndex, bool inDestroy) {
  if (RectPair* pair = GetRectPair(inChildIndex)) RemoveChild(pair->TargetRect.get(), inDestroy);
}

void OVSmoothLayout::SetChildActive(Engine::RectTransform* inChild, bool inActive, bool inSnapPosition) {
  RectPair* pair = GetRectPair(inChild);
  if (!pair || !pair->SrcRect || !pair->TargetRect) return;
  // A count of 1 makes the next pass place the child without animation. Hiding the child clears
  // any count still pending.
  if (inActive && inSnapPosition) pair->_framesToSnap = 1;
  if (!inActive && pair->_framesToSnap > 0) pair->_framesToSnap = 0;
  pair->SrcRect->gameObject()->SetActive(inActive);
  Engine::GameObject* child = pair->TargetRect->gameObject();
  // A child about to appear starts at its proxy's place instead of sliding in from where it was
  // last seen. The test must run before the child's SetActive below, which changes its outcome.
  if (inActive && !child->activeInHierarchy()) pair->TargetRect->SetAnchoredPosition(pair->SrcRect->anchoredPosition());
  child->SetActive(inActive);
  MarkAsDirty();
}

void OVSmoothLayout::SetChildActive(int32_t inChildIndex, bool inActive, bool inSnapPosition) {
  if (RectPair* pair = GetRectPair(inChildIndex)) SetChildActive(pair->TargetRect.get(), inActive, inSnapPosition);
}

void OVSmoothLayout::SetSiblingIndex(Engine::RectTransform* inChild, int32_t inChildIndex) {
  RectPair* pair = GetRectPair(inChild);
  if (!pair) return;
  const int32_t last = static_cast<int32_t>(_rectPairs.size()) - 1;
  // With five pairs the index is held to 0 to 4, so -3 becomes 0 and 9 becomes 4. The pair found
  // above guarantees at least one entry, which keeps the upper bound from falling below 0.
  const size_t to = static_cast<size_t>(std::clamp(inChildIndex, 0, last));
  const size_t from = IndexOf(pair);
  if (from == to) return;
  // Only the owning pointer moves, so `pair` stays valid and its tween id is unchanged. The index
  // is the final position: moving B to 3 in A B C D leaves A C D after the erase and gives A C D
  // B.
  std::unique_ptr<RectPair> moved = std::move(_rectPairs[from]);
  _rectPairs.erase(_rectPairs.begin() + static_cast<std::ptrdiff_t>(from));
  _rectPairs.insert(_rectPairs.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
  if (pair->SrcRect) pair->SrcRect->transform()->SetSiblingIndex(static_cast<int>(to));
  if (pair->TargetRect) pair->TargetRect->transform()->SetSiblingIndex(static_cast<int>(to));
  MarkAsDirty();
}

void OVSmoothLayout::SetAsLastSibling(Engine::RectTransform* inChild) {
  RectPair* pair = GetRectPair(inChild);
  if (!pair) return;
  const size_t from = IndexOf(pair);
  std::unique_ptr<RectPair> moved = std::move(_rectPairs[from]);
  _rectPairs.erase(_rectPairs.begin() + static_cast<std::ptrdiff_t>(from));
  _rectPairs.push_back(std::move(moved));
  if (pair->SrcRect) pair->SrcRect->transform()->SetAsLastSibling();
  if (pair->TargetRect) pair->TargetRect->transform()->SetAsLastSibling();
  MarkAsDirty();
}

void OVSmoothLayout::MarkAsDirty() {
  // Outside a layout pass the proxies changed: lay them out (the detector marks again from that
  // pass, which queues nothing more).
  if (!Engine::LayoutRebuilder::IsRebuildingLayout()) Engine::LayoutRebuilder::MarkLayoutForRebuild(_srcParent.get());
  if (_markDirtyWaiter && _markDirtyWaiter->IsRunning()) _markDirtyWaiter->Cancel();
  Engine::Ref<OVSmoothLayout> self = this;
  // The delay lets the canvas layout place the proxies before LayoutPass reads them. The callback
  // holds a reference and tests it, so it does nothing once the layout is gone.
  _markDirtyWaiter = WaitController::DoAfterFrames(1, [self] {
    if (OVSmoothLayout* l = self.get()) l->_isDirty = true;
  });
}

// For the next half second AnimationDuration returns half its value, 0.125 instead of 0.25 by
// default. The duration is read when a tween is created.
void OVSmoothLayout::RequestQuickTime() { _quickMoveRequestTime = Engine::Time::realtimeSinceStartup(); }

bool OVSmoothLayout::DoQuickMove() const { return Engine::Time::realtimeSinceStartup() - _quickMoveRequestTime < kQuickMoveSeconds; }

bool OVSmoothLayout::IsResizing() const {
  return _srcParent && _targetParent && !Same(_srcParent->sizeDelta(), _targetParent->sizeDelta());
}

// Tweens the size delta when `size` is set, otherwise the anchored position. Both callbacks test
// the reference, so a rectangle destroyed midway reads as zero and is not written. Earlier tweens
// with the same id are left running; callers kill them first.
Engine::TweenPtr OVSmoothLayout::TweenVector(Engine::RectTransform* rect, bool size, Engine::Vector2 to, const Engine::TweenId& id) {
  Engine::Ref<Engine::RectTransform> r = rect;
  auto get = [r, size] {
    const Engine::Vector2 v = !r ? Engine::Vector2{} : size ? r->sizeDelta() : r->anchoredPosition();
    return Engine::TweenValue{{v.x, v.y, 0, 0}};
  };
  auto set = [r, size](const Engine::TweenValue& v) {
    if (!r) return;
    size ? r->SetSizeDelta({v.v[0], v.v[1]}) : r->SetAnchoredPosition({v.v[0], v.v[1]});
  };
  Engine::TweenPtr t = Engine::Tween::To(get, set, Engine::TweenValue{{to.x, to.y, 0, 0}}, 2, AnimationDuration());
  t->SetId(id);
  return t;
}

void OVSmoothLayout::PlacePair(RectPair& pair) {
  Engine::RectTransform* child = pair.TargetRect.get();
  Engine::RectTransform* proxy = pair.SrcRect.get();
  if (!child || !proxy || !proxy->gameObject()->activeSelf()) return;
  bool snap = false;
  // A child with zero position and zero size counts as not yet placed and snaps, instead of
  // growing out of its origin. Otherwise a pending count is used up by one per pass, even if
  // nothing moves: 2 becomes 1, then 0, and the third pass animates.
  if (pair._framesToSnap == 0 && Same(child->anchoredPosition(), {0, 0}) && Same(child->sizeDelta(), {0, 0})) {
    snap = true;
  } else if (pair._framesToSnap >= 1) {
    snap = true;
    --pair._framesToSnap;
  }
  const Engine::TweenId id = PairId(pair);
  const bool tweening = AnyActive(id);
  const Engine::Vector2 pos = proxy->anchoredPosition(), size = proxy->sizeDelta();
  const bool movePos = !Same(child->anchoredPosition(), pos) && !(tweening && Same(child->anchoredPosition(), pair.targetAnchoredPosition));
  const bool moveSize = !Same(child->sizeDelta(), size) && !(tweening && Same(child->sizeDelta(), pair.targetSizeDelta));
  if (movePos || moveSize) {
    // This stops the position and the size tween alike, so even when only one value changed, both
    // are set or started again below.
    Engine::TweenLibrary::Kill(id);
    if (snap) {
      child->SetAnchoredPosition(pos);
      if (pair._snapHeight) {
        child->SetSizeDelta(size);
      } else {
        // Going from 100 x 40 to 200 x 80, the child is 200 x 40 at once and then grows to a
        // height of 80.
        child->SetSizeDelta({size.x, child->sizeDelta().y});
        TweenVector(child, true, size, id);
      }
    } else {
      TweenVector(child, false, pos, id);
      TweenVector(child, true, size, id);
    }
    pair.targetAnchoredPosition = pos;
    pair.targetSizeDelta = size;
  }
  CopyFrame(*proxy, *child);
}

void OVSmoothLayout::LayoutPass() {
  for (const auto& pair : _rectPairs) PlacePair(*pair);
  Engine::RectTransform* src = _srcParent.get();
  Engine::RectTransform* target = _targetParent.get();
  if (src && target) {
    // The tweens started below share this id, so the kill comes once, ahead of them all; a later
    // one would stop those just started.
    Engine::TweenLibrary::Kill(LayoutId());
    TweenVector(target, false, src->anchoredPosition(), LayoutId());
    TweenVector(target, true, src->sizeDelta(), LayoutId());
    CopyFrame(*src, *target);
    // Without animated resizing only the height follows, and at once: an own size of 300 x 100
    // with a source of 280 x 160 becomes 300 x 160.
    if (auto* own = GetComponent<Engine::RectTransform>()) {
      if (_animatedResizeSelf)
        TweenVector(own, true, src->sizeDelta(), LayoutId());
      else
        own->SetSizeDelta({own->sizeDelta().x, src->sizeDelta().y});
    }
  }
  // Marks made during the pass raise the flag through the waiter in a later frame, so clearing it
  // here does not lose them.
  _isDirty = false;
  ++layoutPasses_;
}

void OVSmoothLayout::LateUpdate() {
  if (_isDirty) LayoutPass();
}

// Three frames is longer than the single frame MarkAsDirty waits, so a change made just before the
// call can reach the proxies first. A null child ends in ScrollNow without effect.
void OVSmoothLayout::ScrollToItem(Engine::RectTransform* inChild) {
  Engine::Ref<OVSmoothLayout> self = this;
  Engine::Ref<Engine::RectTransform> child = inChild;
  WaitController::DoAfterFrames(3, [self, child] {
    if (OVSmoothLayout* l = self.get()) l->ScrollNow(child.get());
  });
}

void OVSmoothLayout::ScrollNow(Engine::RectTransform* inChild) {
  Engine::RectTransform* found = inChild;
  RectPair* pair = nullptr;
  while (found && !(pair = GetRectPair(found))) found = found->parentRect();
  Engine::ScrollRect* scroll = _scrollRect.get();
  if (!scroll || !pair || !scroll->content || !pair->SrcRect) return;
  if (_scrollTween) _scrollTween->Kill();
  scroll->StopMovement();
  float offset = 0;
  // Measured in the entry's own space, so the offset holds even while the entry is being tweened.
  if (found != inChild) offset = found->transform()->InverseTransformPoint(inChild->transform()->position()).y;
  // The proxy already stands at the final place, while the visible child may still be on its way.
  Engine::RectTransform* proxy = pair->SrcRect.get();
  // With no offset, a proxy at local y -200 and a top edge of 20 gives -2.5 - (-180) = 177.5. If
  // the content is 500 high and the view 400, the limit of 100 then applies; content shorter than
  // the view gives 0.
  float y = -2.5f - (offset + proxy->transform()->localPosition().y + proxy->rect().yMax());
  const Engine::RectTransform* view = scroll->viewport ? scroll->viewport.get() : scroll->GetComponent<Engine::RectTransform>();
  const float viewHeight = view ? view->rect().height : 0;
  const float limit = std::max(0.0f, scroll->content->rect().height - viewHeight);
  y = std::clamp(y, 0.0f, limit);
  // The id comes from the member's address and not from LayoutId, so a layout pass does not stop a
  // running scroll.
  _scrollTween = TweenVector(scroll->content.get(), false, {0, y}, Engine::TweenId::ForIdentity(&_scrollTween));
}
