/*
 * Builds a row of dots from a template and keeps one of them lit. Setup clears the old row, copies
 * the template into the grid and finishes three frames later, when the grid is laid out again and
 * the owner is told. A tap goes from the dot to the row, which updates the lights and then calls
 * the owner.
 */
#include "ui/widgets/UI_PageDots.h"

#include "core/routines/WaitController.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "ui/framework/WidgetTweens.h"
#include "util/SharedUtils.h"

void UI_PageDot::Setup(bool isActive, int32_t inIndex, std::function<void(UI_PageDot*)> inOnTappedAction) {
  index_ = inIndex;
  transform()->SetLocalPosition(Engine::Vector3::zero());
  transform()->SetLocalScale(Engine::Vector3::one());
  _onTapped = std::move(inOnTappedAction);
  SetActive(isActive);
}

void UI_PageDot::SetActive(bool inValue) {
  if (groupActive) SharedUtils::SetActiveUI(groupActive.get(), inValue);
}

void UI_PageDot::OnClick() {
  if (_onTapped) _onTapped(this);
}

void UI_PageDot::SetBGColor(Engine::Color inColor) {
  if (!widgetBG) return;
  widgetBG->color = inColor;
  // Alpha is set after the colour, whose own alpha would otherwise replace it.
  widgetBG->SetAlpha(0.5f);
}

void UI_PageDot::SetActiveColor(Engine::Color inColor) {
  if (widgetFG) widgetFG->color = inColor;
}

void UI_PageDots::MStart() {
  ManagedBehaviour::MStart();
  if (dotTemplate) dotTemplate->gameObject()->SetActive(false);
}

void UI_PageDots::Setup(int32_t inDotCount, std::function<void(UI_PageDot*)> onDotTappedAction,
                        std::function<void()> OnSetupComplete, bool allowOneDot) {
  // Clearing before the early return means that a count which builds nothing still removes the old
  // dots and cancels a pending completion.
  Clear();
  // With `allowOneDot` a count of 0 passes too; it builds no dots but still completes.
  if (inDotCount <= 1 && !allowOneDot) return;
  onDotTapped_ = std::move(onDotTappedAction);
  Engine::Ref<UI_PageDots> self = this;
  for (int32_t i = 0; i < inDotCount && dotTemplate && grid; ++i) {
    Engine::GameObject* copy = SharedUtils::Instance(dotTemplate->gameObject());
    copy->transform()->SetParent(grid->transform(), false);
    auto* dot = copy->GetComponent<UI_PageDot>();
    dot->Setup(i == 0, i, [self](UI_PageDot* tapped) {
      if (self) self->OnDotTapped(tapped);
    });
    copy->SetActive(true);
    _pageDots.emplace_back(dot);
  }
  const int32_t generation = setupGeneration_;
  OV::Waiters::WaitController::DoAfterFrames(3, [self, generation, OnSetupComplete] {
    // If Setup runs twice within three frames, the first callback holds generation 1 while the
    // field is already 2, so only the second completes.
    if (!self || self->setupGeneration_ != generation) return;
    if (self->grid) self->grid->repositionNow = true;
    self->setup_ = true;
    if (OnSetupComplete) OnSetupComplete();
  });
}

void UI_PageDots::OnDotTapped(UI_PageDot* tapped) {
  if (!interactable) return;
  // The lights change before the owner's callback, which therefore sees the new selection.
  for (const auto& dot : _pageDots)
    if (dot) dot->SetActive(dot.get() == tapped);
  if (onDotTapped_) onDotTapped_(tapped);
}

void UI_PageDots::SetIndex(int32_t inIndex) {
  if (!setup_) return;
  // An index of -1 turns every dot off. Dots are matched by their stored index, not by their place
  // in the list.
  for (const auto& dot : _pageDots)
    if (dot) dot->SetActive(inIndex != -1 && dot->index() == inIndex);
}

void UI_PageDots::SetDotColor(int32_t inIndex, Engine::Color inColor, float inDelay) {
  Engine::Ref<UI_PageDots> self = this;
  OV::Waiters::WaitController::DoAfterWait(inDelay, [self, inIndex, inColor] {
    // The range is checked after the wait, because Setup or Clear may have changed the list in the
    // meantime.
    if (!self || inIndex < 0 || static_cast<size_t>(inIndex) >= self->_pageDots.size()) return;
    UI_PageDot* dot = self->_pageDots[static_cast<size_t>(inIndex)].get();
    if (dot == nullptr) return;
    WidgetTweens::ScaleFromTo(dot->transform(), {0.5f, 0.5f, 0.5f}, Engine::Vector3::one(), 0.25f, Engine::Ease::OutBack);
    dot->SetBGColor(inColor);
    dot->SetActiveColor(inColor);
  });
}

void UI_PageDots::Clear() {
  if (grid) SharedUtils::DestroyChildren(grid->transform());
  _pageDots.clear();
  setup_ = false;
  ++setupGeneration_;
}
