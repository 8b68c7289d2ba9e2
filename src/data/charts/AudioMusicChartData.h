#pragma once
// The chart of the table "AudioMusicChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BundledDef.h"

class AudioMusicChartData : public ChartDataObject<BundledDef, AudioMusicChartData> {
  KVRT_TYPE(AudioMusicChartData, ChartDataObject<>, "AudioMusicChartData")

 public:
  std::string BundleRoot() const override { return "Audio/Music/"; }
};
