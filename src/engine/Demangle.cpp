/*
 * Turns a type name into readable form with the C++ ABI's demangler, returning the input when that
 * fails.
 */
#include "engine/Demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string Demangle(const char* mangledName) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                    std::free);
  return status == 0 && name ? name.get() : mangledName;
}

}  // namespace Engine
