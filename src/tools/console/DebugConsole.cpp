/*
 * Connects DebugButtonsSeam, which core code calls, to the console; the owner passed through is
 * neither read nor kept.
 */
#include "tools/console/DebugConsole.h"

#include "core/DebugButtonsSeam.h"

namespace OV::Debug {

void DebugConsole::AddDebugButtons(const Engine::Object*) {}

void DebugConsole::RemoveDebugButtons(const Engine::Object*) {}

}  // namespace OV::Debug

void DebugButtonsSeam::Add(const Engine::Object* owner) { OV::Debug::DebugConsole::AddDebugButtons(owner); }

void DebugButtonsSeam::Remove(const Engine::Object* owner) { OV::Debug::DebugConsole::RemoveDebugButtons(owner); }
