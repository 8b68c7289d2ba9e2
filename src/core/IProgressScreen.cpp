/*
 * Stores two function pointers and forwards the static calls to them, so callers need not know the
 * screen's class.
 */
#include "core/IProgressScreen.h"

namespace {

// Constant initialisation comes before any dynamic initialiser, so hooks installed during start-up
// are not overwritten with null.
constinit IProgressScreen::InstanceHook gProgressScreenInstance = nullptr;
constinit IProgressScreen::EnsureHook gProgressScreenEnsure = nullptr;

}  // namespace

void IProgressScreen::InstallHooks(InstanceHook instance, EnsureHook ensure) {
  gProgressScreenInstance = instance;
  gProgressScreenEnsure = ensure;
}

IProgressScreen* IProgressScreen::instance() { return gProgressScreenInstance ? gProgressScreenInstance() : nullptr; }

bool IProgressScreen::EnsureFromTemplate(const Engine::Ref<UI_ProgressScreen>& screenTemplate) {
  return gProgressScreenEnsure != nullptr && gProgressScreenEnsure(screenTemplate);
}
