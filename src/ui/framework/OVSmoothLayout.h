#pragma once
// An animated list: the canvas layout lays out invisible proxies under `_srcParent`, and the
// visible children, kept under `_targetParent`, are tweened to their proxies' places and sizes
// whenever the layout changes. A child's first two passes place it without animation. Marks
// within a frame give one pass, one frame after the last. A mark outside a layout pass queues a
// layout of the proxies (the frame's layout stage); the change detector on `_srcParent` marks
// again from that pass. Tweens carry their pair (or the layout) as id.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/CanvasControls.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

namespace OV::Waiters {
class FrameWaiter;
}

class OVSmoothLayout : public SceneBehaviour {
  KVRT_TYPE(OVSmoothLayout, SceneBehaviour, "OVSmoothLayout")

 public:
  static constexpr float kQuickMoveSeconds = 0.5f;

  struct RectPair {
    Engine::Ref<Engine::RectTransform> TargetRect;  // the visible child
    Engine::Ref<Engine::RectTransform> SrcRect;     // its proxy
    int32_t _framesToSnap = 2;
    bool _snapHeight = true;
    Engine::Vector2 targetAnchoredPosition{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Engine::Vector2 targetSizeDelta{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    int32_t FramesToSnap() const { return _framesToSnap; }
    void SetFramesToSnap(int32_t n) { _framesToSnap = n; }
  };

  OVSmoothLayout() = default;
  OVSmoothLayout(const OVSmoothLayout& other);
  ~OVSmoothLayout() override;

  Engine::Ref<Engine::RectTransform> _targetParent, _srcParent;
  bool _initFromExistingHeirarchy = true;
  bool _animatedResizeSelf = false;
  Engine::Ref<Engine::ScrollRect> _scrollRect;
  float _animationDuration = 0.25f;

  void Setup();
  void AddChild(Engine::RectTransform* inChild);
  void RemoveChild(Engine::RectTransform* inChild, bool inDestroy);
  void RemoveChild(int32_t inChildIndex, bool inDestroy);
  void RemoveFirstChild() { RemoveChild(0, true); }
  void RemoveLastChild() { RemoveChild(static_cast<int32_t>(_rectPairs.size()) - 1, true); }
  void SetChildActive(Engine::RectTransform* inChild, bool inActive, bool inSnapPosition);
  void SetChildActive(int32_t inChildIndex, bool inActive, bool inSnapPosition);
  void SetSiblingIndex(Engine::RectTransform* inChild, int32_t inChildIndex);
  void SetAsLastSibling(Engine::RectTransform* inChild);
  RectPair* GetRectPair(const Engine::RectTransform* inChild) const;
  RectPair* GetRectPair(int32_t inChildIndex) const;
  void ScrollToItem(Engine::RectTransform* inChild);
  void MarkAsDirty();
  void RequestQuickTime();

  Engine::ScrollRect* ScrollRect() const { return _scrollRect.get(); }
  bool DoQuickMove() const;
  float AnimationDuration() const { return DoQuickMove() ? _animationDuration * 0.5f : _animationDuration; }
  bool IsResizing() const;
  bool isDirty() const { return _isDirty; }
  int32_t layoutPasses() const { return layoutPasses_; }
  size_t pairCount() const { return _rectPairs.size(); }
  Engine::TweenId PairId(const RectPair& pair) const { return Engine::TweenId::ForIdentity(&pair); }
  Engine::TweenId LayoutId() const { return Engine::TweenId::ForIdentity(this); }

 protected:
  void Start() override { Setup(); }
  void LateUpdate() override;

 private:
  void LayoutPass();
  void PlacePair(RectPair& pair);
  Engine::TweenPtr TweenVector(Engine::RectTransform* rect, bool size, Engine::Vector2 to, const Engine::TweenId& id);
  void ScrollNow(Engine::RectTransform* inChild);
  size_t IndexOf(const RectPair* pair) const;

  std::vector<std::unique_ptr<RectPair>> _rectPairs;
  bool _isSetup = false, _isDirty = false;
  std::shared_ptr<OV::Waiters::FrameWaiter> _markDirtyWaiter;
  float _quickMoveRequestTime = -1000;
  Engine::TweenPtr _scrollTween;
  int32_t layoutPasses_ = 0;
};
