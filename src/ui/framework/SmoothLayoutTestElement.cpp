/*
 * Turns an element's simple actions into calls on its layout, passing its own rectangle as the
 * child to act on. Until Setup has given it a layout, the actions do nothing.
 */
#include "ui/framework/SmoothLayoutTestElement.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/framework/OVSmoothLayout.h"

namespace {

Engine::RectTransform* OwnRect(const SmoothLayoutTestElement& e) { return e.GetComponent<Engine::RectTransform>(); }

}  // namespace

void SmoothLayoutTestElement::DestroyElement() {
  if (_smoothLayout) _smoothLayout->RemoveChild(OwnRect(*this), true);
}

void SmoothLayoutTestElement::MoveUp() {
  const int index = transform()->GetSiblingIndex();
  // The first child, at index 0, stays put, so a negative index is not passed on.
  if (_smoothLayout && index > 0) _smoothLayout->SetSiblingIndex(OwnRect(*this), index - 1);
}

void SmoothLayoutTestElement::MoveDown() {
  if (_smoothLayout) _smoothLayout->SetSiblingIndex(OwnRect(*this), transform()->GetSiblingIndex() + 1);
}

void SmoothLayoutTestElement::SetActiveTrue() {
  if (_smoothLayout) _smoothLayout->SetChildActive(OwnRect(*this), true, true);
}

void SmoothLayoutTestElement::SetActiveFalse() {
  if (_smoothLayout) _smoothLayout->SetChildActive(OwnRect(*this), false, true);
}
