#pragma once
// The camera-feature hide component of level objects, least form: a marker the world signs add.
#include "core/SceneBehaviour.h"

class SkarnCamHide : public SceneBehaviour {
  KVRT_TYPE(SkarnCamHide, SceneBehaviour, "SkarnCamHide")

 public:
  SkarnCamHide() = default;
  SkarnCamHide(const SkarnCamHide& other) = default;
};
