#pragma once
// The identity of a function pointer (free or member, of any signature) as bytes: callbacks
// compare by it, and one field stores a pointer of any such type.
#include <array>
#include <cstring>

namespace Engine {

using FunctionKey = std::array<unsigned char, 2 * sizeof(void*)>;

template <class F>
FunctionKey MakeFunctionKey(F fn) {
  static_assert(sizeof(F) <= sizeof(FunctionKey));
  FunctionKey key{};
  std::memcpy(key.data(), &fn, sizeof(F));
  return key;
}

// The pointer stored by MakeFunctionKey<F>.
template <class F>
F FunctionFromKey(const FunctionKey& key) {
  F fn;
  std::memcpy(&fn, key.data(), sizeof(F));
  return fn;
}

}  // namespace Engine
