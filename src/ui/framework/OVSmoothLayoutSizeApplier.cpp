/*
 * Feeds the preferred size of a proxy's layout element from one of two sources, checked on each
 * Update. Setup must run first, as it picks the first layout element on the source object and
 * stores the proxy's element. A change read from a source element asks for a rebuild of the proxy,
 * while a change of the child's own rectangle marks the smooth layout itself.
 */
#include "ui/framework/OVSmoothLayoutSizeApplier.h"

#include <cmath>

#include "engine/GameObject.h"
#include "ui/framework/OVSmoothLayout.h"

void OVSmoothLayoutSizeApplier::Setup(Engine::LayoutElement* inChangeTarget, OVSmoothLayout* inSmoothLayout) {
  _srcLayoutElement = nullptr;
  if (Engine::GameObject* src = _srcLayoutElementObject.get())
    for (const auto& c : src->components())
      if (dynamic_cast<const Engine::ILayoutElement*>(c.get())) {
        _srcLayoutElement = c.get();
        break;
      }
  _rectTransform = GetComponent<Engine::RectTransform>();
  _smoothLayout = inSmoothLayout;
  _targetLayoutElement = inChangeTarget;
  _isSetup = true;
}

// The source is stored as a component and cast at each use; without one this gives null, which
// sends Update to the child's own rectangle.
const Engine::ILayoutElement* OVSmoothLayoutSizeApplier::SourceElement() const {
  return dynamic_cast<const Engine::ILayoutElement*>(_srcLayoutElement.get());
}

void OVSmoothLayoutSizeApplier::Update() {
  Engine::LayoutElement* target = _targetLayoutElement.get();
  if (!_isSetup || !target) return;
  if (const Engine::ILayoutElement* src = SourceElement()) {
    float min = 0, preferred = 0, flexible = 0;
    bool changed = false;
    if (_applyHorizontal) {
      src->LayoutInput(0, min, preferred, flexible);
      // Compared before the write, which would hide the difference; `|=` keeps a change on one
      // axis when the other has none.
      changed |= target->preferredWidth != preferred;
      target->preferredWidth = preferred;
    }
    if (_applyVertical) {
      src->LayoutInput(1, min, preferred, flexible);
      changed |= target->preferredHeight != preferred;
      target->preferredHeight = preferred;
    }
    // A changed proxy is laid out again; the layout's change detector follows from that pass.
    if (changed) Engine::LayoutRebuilder::MarkLayoutForRebuild(target->GetComponent<Engine::RectTransform>());
    return;
  }
  Engine::RectTransform* own = _rectTransform.get();
  OVSmoothLayout* layout = _smoothLayout.get();
  if (!own || !layout) return;
  const Engine::Vector2 size = own->rect().size();
  // The remembered size starts at -1 by -1, so the first ordinary size gets through.
  if (size.x == lastSize_.x && size.y == lastSize_.y) return;
  lastSize_ = size;
  if (_applyHorizontal) target->preferredWidth = size.x;
  // Height differences up to 0.01 are not written: with 40 stored, 40.005 leaves it at 40.
  if (_applyVertical && std::fabs(target->preferredHeight - size.y) > 0.01f) target->preferredHeight = size.y;
  layout->MarkAsDirty();
}
