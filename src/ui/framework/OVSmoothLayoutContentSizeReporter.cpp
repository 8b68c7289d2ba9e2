/*
 * Sends the measured size of a visible child to its proxy, so that the list makes room for it.
 * OVSmoothLayout calls Setup when the child is added; until then Fit acts as the base fitter and
 * OnEnable does nothing. A changed value travels through the proxy's layout element to a rebuild
 * of the proxies, and from there back to the child as a tween or a snap.
 */
#include "ui/framework/OVSmoothLayoutContentSizeReporter.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/framework/OVSmoothLayout.h"

void OVSmoothLayoutContentSizeReporter::Setup(Engine::LayoutElement* srcLayoutElement, OVSmoothLayout* smoothLayout) {
  _srcLayoutElement = srcLayoutElement;
  _smoothLayout = smoothLayout;
}

void OVSmoothLayoutContentSizeReporter::Fit(int axis) {
  Engine::LayoutElement* proxy = _srcLayoutElement.get();
  OVSmoothLayout* layout = _smoothLayout.get();
  if (!proxy || !layout) {
    ContentSizeFitter::Fit(axis);
    return;
  }
  const Engine::FitMode mode = fit(axis);
  const Engine::RectTransform* self = GetComponent<Engine::RectTransform>();
  if (mode == Engine::FitMode::Unconstrained || !self) return;
  // Refers to the one proxy field that this axis and mode feed, so the comparison and the write
  // below use the same field.
  float& stored = mode == Engine::FitMode::MinSize ? (axis == 0 ? proxy->minWidth : proxy->minHeight)
                                                    : (axis == 0 ? proxy->preferredWidth : proxy->preferredHeight);
  float value = self->layoutMin[axis];
  if (mode != Engine::FitMode::MinSize) {
    const float forced = axis == 0 ? m_PreferredWidthOverride : m_PreferredHeightOverride;
    value = forced >= 0 ? forced : self->layoutPreferred[axis];
  }
  if (stored != value) {
    stored = value;
    _hadSizeChange = true;
  }
  if (!_hadSizeChange) return;
  // Cleared before the forced rebuild, so a Fit reached from it starts with no change pending.
  _hadSizeChange = false;
  layout->MarkAsDirty();
  if (Engine::RectTransform* proxyRect = proxy->GetComponent<Engine::RectTransform>())
    if (Engine::RectTransform* parent = proxyRect->parentRect()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
}

void OVSmoothLayoutContentSizeReporter::OnEnable() {
  OVSmoothLayout* layout = _smoothLayout.get();
  Engine::RectTransform* self = GetComponent<Engine::RectTransform>();
  if (!layout || !self) return;
  using RA = Engine::RectTransform::Axis;
  // A fitted axis reset to 0 lets the child open up: its height starts at 0 and PlacePair tweens
  // it to the proxy's.
  if (horizontalFit != Engine::FitMode::Unconstrained && m_ResetWidthOnEnable) self->SetSizeWithCurrentAnchors(RA::Horizontal, 0);
  if (verticalFit != Engine::FitMode::Unconstrained && m_ResetHeightOnEnable) self->SetSizeWithCurrentAnchors(RA::Vertical, 0);
  layout->MarkAsDirty();
}
