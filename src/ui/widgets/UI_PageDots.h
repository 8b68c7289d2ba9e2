#pragma once
// The row of page dots under a paged view: one copy of the hidden dot template per page, the
// current page's dot lit, taps reported to the owner (when `interactable`), and per-dot colours.
// The dots count as set up three frames after `Setup`; `SetIndex` is ignored until then. One page
// without `allowOneDot` builds no dot and never completes.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UIGrid;
class UIWidget;
}  // namespace Engine

class UI_PageDot : public ManagedBehaviour {
  KVRT_TYPE(UI_PageDot, ManagedBehaviour, "UI_PageDot")

 public:
  UI_PageDot() = default;
  UI_PageDot(const UI_PageDot& other) = default;

  Engine::Ref<Engine::GameObject> groupActive;
  Engine::Ref<Engine::UIWidget> widgetBG, widgetFG;

  int32_t index() const { return index_; }
  void SetIndex(int32_t value) { index_ = value; }

  void Setup(bool isActive, int32_t inIndex, std::function<void(UI_PageDot*)> inOnTappedAction);
  void SetActive(bool inValue);
  void OnClick();
  // The background takes the colour at alpha 0.5.
  void SetBGColor(Engine::Color inColor);
  void SetActiveColor(Engine::Color inColor);

 private:
  std::function<void(UI_PageDot*)> _onTapped;
  int32_t index_ = 0;
};

class UI_PageDots : public ManagedBehaviour {
  KVRT_TYPE(UI_PageDots, ManagedBehaviour, "UI_PageDots")

 public:
  UI_PageDots() = default;
  UI_PageDots(const UI_PageDots& other) = default;

  Engine::Ref<Engine::UIGrid> grid;
  Engine::Ref<UI_PageDot> dotTemplate;
  bool interactable = true;

  void Setup(int32_t inDotCount, std::function<void(UI_PageDot*)> onDotTappedAction,
             std::function<void()> OnSetupComplete, bool allowOneDot);
  void SetIndex(int32_t inIndex);
  void SetDotColor(int32_t inIndex, Engine::Color inColor, float inDelay);
  void Clear();
  const std::vector<Engine::Ref<UI_PageDot>>& SpawnedPageDots() const { return _pageDots; }
  bool setup() const { return setup_; }
  void SetSetup(bool value) { setup_ = value; }

  void MStart() override;

 private:
  void OnDotTapped(UI_PageDot* tapped);
  std::vector<Engine::Ref<UI_PageDot>> _pageDots;
  std::function<void(UI_PageDot*)> onDotTapped_;
  bool setup_ = false;
  int32_t setupGeneration_ = 0;  // a later Setup or Clear cancels an earlier completion
};
