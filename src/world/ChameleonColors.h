#pragma once
// The colour-morphing component on actor models, least form: a component an extra option
// enables or disables; it morphs no colour.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class ChameleonColors : public SceneBehaviour {
  KVRT_TYPE(ChameleonColors, SceneBehaviour, "ChameleonColors")
  KVRT_MEMBERS(ChameleonColors)

 public:
  ChameleonColors() { SetFrameEvents(0); }
  ChameleonColors(const ChameleonColors& other) : SceneBehaviour(other) { SetFrameEvents(0); }
};
