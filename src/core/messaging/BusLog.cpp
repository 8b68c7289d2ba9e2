/*
 * Forwards the messaging code's errors and exceptions straight to the engine's debug log.
 */
#include "core/messaging/BusLog.h"

#include "engine/Log.h"

namespace BusLog {
void Error(std::string_view text) { Engine::Debug::LogError(text); }
void Exception(const std::exception& e) { Engine::Debug::LogException(e); }
void Exception(std::exception_ptr e) { Engine::Debug::LogException(e); }
}  // namespace BusLog
