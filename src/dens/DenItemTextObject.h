#pragma once
// The text on a den item, least form: what repainting asks of it.
#include "core/SceneBehaviour.h"

class DenItemTextObject : public SceneBehaviour {
  KVRT_TYPE(DenItemTextObject, SceneBehaviour, "DenItemTextObject")

 public:
  DenItemTextObject() = default;
  DenItemTextObject(const DenItemTextObject& other) = default;
  // Re-tints the text from the item's material.
  virtual void RefreshColor() {}
};
