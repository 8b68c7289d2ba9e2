// The framework's chart slots, in registry order.
#include <span>

#include "data/ChartTemplate.h"
#include "data/CoreChartDataManager.h"
#include "data/charts/ManifestChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/DebugChartData.h"
#include "data/charts/URLChartData.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/SystemLocalizationChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LevelOverrideChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/ImageChartData.h"

// Each row pairs a slot name with a pointer to the MakeChartTemplate instantiation for one chart
// class, so nothing is built here; whoever walks the span calls the pointer. A further chart needs
// its include and one row, placed where it belongs in the order.
std::span<const CoreChartDataManager::SlotSpec> CoreChartDataManager::FrameworkSlots() {
  // Static because the returned span only points at the rows: an automatic array would be gone
  // once the call returns.
  static const SlotSpec kSlots[] = {
      {"manifestChartData", &MakeChartTemplate<ManifestChartData>},
      {"globalChartData", &MakeChartTemplate<GlobalChartData>},
      {"debugChartData", &MakeChartTemplate<DebugChartData>},
      {"urlChartData", &MakeChartTemplate<URLChartData>},
      {"analyticsChartData", &MakeChartTemplate<AnalyticsChartData>},
      {"systemLocalizationChartData", &MakeChartTemplate<SystemLocalizationChartData>},
      {"localizationChartData", &MakeChartTemplate<LocalizationChartData>},
      {"listChartData", &MakeChartTemplate<ListChartData>},
      {"levelOverrideChartData", &MakeChartTemplate<LevelOverrideChartData>},
      {"levelChartData", &MakeChartTemplate<LevelChartData>},
      {"imageChartData", &MakeChartTemplate<ImageChartData>},
  };
  // The span takes its length from the array, 11 rows now, so no count needs updating.
  return kSlots;
}
