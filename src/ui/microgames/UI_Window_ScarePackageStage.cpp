/*
 * Keeps the single stage window in a function-local owner and passes its life on to the bus that
 * opened it. Opening stores the bus and reports the window to it, the open button hands it a
 * callback, and closing takes the window out of the owner before telling the bus.
 */
#include "ui/microgames/UI_Window_ScarePackageStage.h"

#include <memory>
#include <utility>

#include "core/logging/Dbg.h"
#include "ui/microgames/ScarePackageStageHost.h"

namespace {

std::unique_ptr<UI_Window_ScarePackageStage>& Open() {
  static std::unique_ptr<UI_Window_ScarePackageStage> window;
  return window;
}

}  // namespace

UI_Window_ScarePackageStage* UI_Window_ScarePackageStage::instance() { return Open().get(); }

ScarePackageStageHost* UI_Window_ScarePackageStage::bus() const {
  return dynamic_cast<ScarePackageStageHost*>(bus_.get());
}

void UI_Window_ScarePackageStage::OpenWindow(ScarePackageStageHost* bus) {
  if (Open() || !bus) return;
  Open() = std::make_unique<UI_Window_ScarePackageStage>();
  Open()->bus_ = bus->StageHostObject();
  exists = true;
  ++openings;
  Dbg::Log("#ScareBus# The stage window opens");
  // Called last, so the bus already finds `instance()`, `exists` and `bus()` set.
  bus->OnStageUIOpen(Open().get());
}

void UI_Window_ScarePackageStage::BtnClicked_Open() {
  ScarePackageStageHost* target = bus();
  if (!target) return;
  SetOpenButtonState(false);
  // The callback looks the window up when it runs, so a window closed by then is not touched.
  target->OnScarePackageButton([] {
    if (UI_Window_ScarePackageStage* window = instance()) window->SetOpenButtonState(true);
  });
}

void UI_Window_ScarePackageStage::Close() {
  if (Open().get() != this) return;
  // Taken out first: the bus's close may reach the window again.
  const std::unique_ptr<UI_Window_ScarePackageStage> closing = std::move(Open());
  exists = false;
  Dbg::Log("#ScareBus# The stage window closes");
  // `closing` still owns this object here, so `bus_` stays readable until the method returns.
  if (ScarePackageStageHost* target = bus()) target->OnStageUIClose();
}

void UI_Window_ScarePackageStage::ResetForTesting() {
  Open().reset();
  exists = false;
  openings = 0;
}
