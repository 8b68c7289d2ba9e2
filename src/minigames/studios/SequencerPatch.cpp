/*
 * Finds an instrument's shown name in the localisation chart by PatchDefId.
 */
#include "minigames/studios/SequencerPatch.h"

#include "data/charts/LocalizationChartData.h"

std::string SequencerPatchLocalizedName::LocalizedPatchName() const { return LocalizationChartData::GetString(PatchDefId); }
