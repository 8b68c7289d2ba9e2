/*
 * Binds AudioMusicDef rows to the shared chart base and changes one thing, the bundle root, which
 * is "Audio/Music/".
 */
#pragma once
// The chart of the table "AudioMusicChart".
#include <string>

#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class AudioMusicChartData : public ChartDataObject<AudioMusicDef, AudioMusicChartData> {
  KVRT_TYPE(AudioMusicChartData, ChartDataObject<>, "AudioMusicChartData")

 public:
  std::string BundleRoot() const override { return "Audio/Music/"; }
};
