#include "ui/microgames/MicrogameWindow.h"

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindowManager.h"

namespace {

Engine::Routine MicrogameCloseLater(Engine::Ref<MicrogameWindow> window, float seconds) {
  co_yield Engine::WaitForSeconds{seconds};
  if (window) window->Close(false, true);
}

}  // namespace

void MicrogameWindow::OpenBundled(const char* windowId, const Fields& reply, Finder finder) {
  GCR* runner = GCR::instance();
  if (!runner) {
    Dbg::LogError(std::string("No routine runner to open the microgame window ") + windowId);
    return;
  }
  runner->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      windowId,
      [reply](KVRTWindow* window) {
        if (auto* microgame = dynamic_cast<MicrogameWindow*>(window)) microgame->Setup(reply);
      },
      finder));
}

void MicrogameWindow::Setup(const Fields& reply) {
  SetCurrent(true);
  startReply_ = reply;
  states_.clear();
  gameOver_ = false;
  gameRunning_ = true;
}

void MicrogameWindow::OnServerState(const Fields& reply) {
  if (TakesState()) states_.push_back(reply);
}

void MicrogameWindow::OnClose() {
  KVRTWindow::OnClose();
  SetCurrent(false);
  EndGame();
}

void MicrogameWindow::CloseAfter(float seconds) {
  GCR* runner = GCR::instance();
  if (!runner) {
    Close(false, true);
    return;
  }
  runner->StartCoroutine(MicrogameCloseLater(Engine::Ref<MicrogameWindow>(this), seconds));
}
