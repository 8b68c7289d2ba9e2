#pragma once
// A den display case, least form: the behaviour that marks the objects shown inside one.
#include "core/SceneBehaviour.h"

class DenItemDisplayCase : public SceneBehaviour {
  KVRT_TYPE(DenItemDisplayCase, SceneBehaviour, "DenItemDisplayCase")

 public:
  DenItemDisplayCase() = default;
  DenItemDisplayCase(const DenItemDisplayCase& other) = default;
};
