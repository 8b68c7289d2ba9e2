#pragma once
// The state-keeping request sender's reset, least form: the network manager's start clears it;
// the sender counts the resets until its requests are built.
#include <cstdint>

class QuibXtHandler {
 public:
  static void Init() { ++inits_; }
  static int32_t Inits() { return inits_; }

 private:
  inline static int32_t inits_ = 0;
};
