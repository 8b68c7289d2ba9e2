#include "tools/console/DebugConsole.h"

namespace OV::Debug {

void DebugConsole::AddDebugButtons(const Engine::Object*) {}

void DebugConsole::RemoveDebugButtons(const Engine::Object*) {}

}  // namespace OV::Debug
