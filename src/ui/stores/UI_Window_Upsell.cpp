/*
 * Opens the upsell window by id and, when the open callback receives a window and a GCR runner
 * exists, starts the routine that records type and focus.
 */
#include "ui/stores/UI_Window_Upsell.h"

#include "core/routines/GCR.h"
#include "ui/framework/KVRTWindowManager.h"

void UI_Window_Upsell::Open(ETYPE type, ECreateAccountFocus focus) {
  KVRTWindowManager::OpenWindow<UI_Window_Upsell>(_windowId, [type, focus](UI_Window_Upsell* w) {
    GCR* runner = GCR::instance();
    if (w && runner) runner->StartCoroutine(w->Setup(type, focus));
  });
}

Engine::Routine UI_Window_Upsell::Setup(ETYPE inType, ECreateAccountFocus inFocus) {
  type = inType;
  focus = inFocus;
  setUp = true;
  co_return;
}
