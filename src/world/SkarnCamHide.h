#pragma once
// A marker on objects the in-game photo camera hides while it takes pictures; the world signs add it.
#include "core/SceneBehaviour.h"

class SkarnCamHide : public SceneBehaviour {
  KVRT_TYPE(SkarnCamHide, SceneBehaviour, "SkarnCamHide")

 public:
  SkarnCamHide() = default;
  SkarnCamHide(const SkarnCamHide& other) = default;
};
