/*
 * Carries the life of a microgame window from opening to close, leaving each game's own steps to
 * virtual methods. Setup makes the window current and starts its game, states are then stored
 * while TakesState allows, and OnClose finishes it. Opening and delayed closing both run as
 * routines on the global runner.
 */
#include "ui/microgames/MicrogameWindow.h"

#include <string>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindowManager.h"

namespace {

Engine::Routine MicrogameCloseLater(Engine::Ref<MicrogameWindow> window, float seconds) {
  co_yield Engine::WaitForSeconds{seconds};
  // The window may have gone during the wait.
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
        // The reply is captured by value because this runs after the caller has returned.
        if (auto* microgame = dynamic_cast<MicrogameWindow*>(window)) microgame->Setup(reply);
      },
      finder));
}

void MicrogameWindow::Setup(const Fields& reply) {
  // The name is the third field; a reply of two fields logs an empty one.
  DBG_LOG(std::string("#Microgame# ") + WindowId() + " set up for " + (reply.size() > 2 ? reply[2] : std::string()));
  SetCurrent(true);
  startReply_ = reply;
  states_.clear();
  gameOver_ = false;
  gameRunning_ = true;
}

void MicrogameWindow::OnServerState(const Fields& reply) {
  const bool taken = TakesState();
  DBG_LOG(std::string("#Microgame# ") + WindowId() + (taken ? " takes a state" : " drops a state"));
  if (taken) states_.push_back(reply);
}

void MicrogameWindow::LogEnd() const { DBG_LOG(std::string("#Microgame# ") + WindowId() + " ends by the server"); }

void MicrogameWindow::OnClose() {
  DBG_LOG(std::string("#Microgame# ") + WindowId() + " closed");
  KVRTWindow::OnClose();
  // Leaves the current slot before EndGame, so server messages no longer reach a window that is
  // ending.
  SetCurrent(false);
  EndGame();
}

void MicrogameWindow::CloseAfter(float seconds) {
  GCR* runner = GCR::instance();
  if (!runner) {
    // Without a runner nothing can wait, so the window closes at once instead of staying open.
    Close(false, true);
    return;
  }
  runner->StartCoroutine(MicrogameCloseLater(Engine::Ref<MicrogameWindow>(this), seconds));
}
