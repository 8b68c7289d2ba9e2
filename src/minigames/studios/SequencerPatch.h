#pragma once
// An instrument of the sequencer: the name shown and the patch def id a track stores; and the
// component of an instrument template that names it by a localisation def id.
#include <string>

#include "core/SceneBehaviour.h"

struct SequencerPatch {
  std::string DisplayName;
  std::string DefId;
};

class SequencerPatchLocalizedName : public SceneBehaviour {
  KVRT_TYPE(SequencerPatchLocalizedName, SceneBehaviour, "SequencerPatchLocalizedName")

 public:
  SequencerPatchLocalizedName() = default;
  SequencerPatchLocalizedName(const SequencerPatchLocalizedName& other) = default;

  // The localised text of PatchDefId.
  std::string LocalizedPatchName() const;

  std::string PatchDefId;
};
