#pragma once
// Log lines of the messaging classes.
#include <exception>
#include <string_view>

namespace BusLog {
void Error(std::string_view text);
void Exception(const std::exception& e);
void Exception(std::exception_ptr e);
}  // namespace BusLog
