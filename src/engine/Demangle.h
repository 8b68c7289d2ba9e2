#pragma once
// Readable C++ type names for logs and diagnostics.
#include <string>

namespace Engine {

// The demangled form of a type_info name ("Ns::Class"), or the name itself when it is not one.
std::string Demangle(const char* mangledName);

}  // namespace Engine
