#pragma once
// The chart of the table "DebugChart": debug switches. In the game every getter answers the
// switch's release value without reading the chart.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ManagedBehaviour.h"
#include "data/ChartDataObject.h"
#include "data/defs/DebugDef.h"

class DebugChartData : public ChartDataObject<DebugDef, DebugChartData> {
  KVRT_TYPE(DebugChartData, ChartDataObject<>, "DebugChartData")

 public:
  static int32_t GetIntWithDefID(std::string_view /*inDefID*/, int32_t valueInReleaseMode) { return valueInReleaseMode; }
  static float GetFloatWithDefID(std::string_view /*inDefID*/, float valueInReleaseMode) { return valueInReleaseMode; }
  static std::string GetStringWithDefID(std::string_view /*inDefID*/, std::string_view valueInReleaseMode) {
    return std::string(valueInReleaseMode);
  }
  static bool GetBoolWithDefID(std::string_view /*inDefID*/, bool valueInReleaseMode) { return valueInReleaseMode; }
};

// Shows or hides a scene object by a debug switch (its release value) when it starts.
class DebugChartEnabling : public ManagedBehaviour {
  KVRT_TYPE(DebugChartEnabling, ManagedBehaviour, "DebugChartEnabling")

 public:
  std::string enableID;
  bool valueInReleaseMode = true;
  Engine::Ref<Engine::GameObject> gameObjectReference;
  bool inverse = false;

  void MStart() override;
};
