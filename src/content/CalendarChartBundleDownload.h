#pragma once
// A scene behaviour that, when it starts, loads the prop of each listed calendar that is available
// (or, when none is, of its default) and places a copy under the entry's parent, or under its own
// object when the entry names none. A missing calendar skips its entry; a missing bundle id or a
// failed load places nothing.
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Routine.h"

namespace Engine {
class Transform;
}  // namespace Engine

class CalendarChartBundleDownload : public ManagedBehaviour {
  KVRT_TYPE(CalendarChartBundleDownload, ManagedBehaviour, "CalendarChartBundleDownload")

 public:
  struct BundleInfo {
    std::string calendarID;
    std::string bundleID;  // def id of the bundle-id chart
    Engine::Ref<Engine::Transform> bundleParent;
  };

  CalendarChartBundleDownload() = default;
  CalendarChartBundleDownload(const CalendarChartBundleDownload& other)
      : ManagedBehaviour(other), defaultInfo(other.defaultInfo), bundleInfos(other.bundleInfos) {}

  std::optional<BundleInfo> defaultInfo;
  std::vector<BundleInfo> bundleInfos;

  void MStart() override;

 private:
  Engine::Routine DownloadBundleInfo(BundleInfo info);
};
