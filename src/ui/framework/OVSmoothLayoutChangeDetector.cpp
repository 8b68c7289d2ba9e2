/*
 * Passes each layout callback on to the smooth layout's MarkAsDirty, and does nothing without a
 * layout.
 */
#include "ui/framework/OVSmoothLayoutChangeDetector.h"

#include "ui/framework/OVSmoothLayout.h"

void OVSmoothLayoutChangeDetector::Setup(OVSmoothLayout* inSmoothLayout) { _smoothLayout = inSmoothLayout; }

void OVSmoothLayoutChangeDetector::Notify() {
  if (OVSmoothLayout* layout = _smoothLayout.get()) layout->MarkAsDirty();
}
