#pragma once
// Models from content bundles under this object while it is enabled: the seasonal model while its
// calendar def is available, else the default one, each loaded by its bundle-id def's path
// ("/Model" and "/Attachment" under it) one after the other. Every enable clears and loads again;
// disable and destroy clear. Bundle-id defs the chart lacks are skipped.
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
}

class UI_DownloadAndAttachModel : public ManagedBehaviour {
  KVRT_TYPE(UI_DownloadAndAttachModel, ManagedBehaviour, "UI_DownloadAndAttachModel")

 public:
  struct ModelInfo {
    std::string bundleIDChartRef;
    std::string calendarIDChartRef;
  };

  UI_DownloadAndAttachModel() = default;
  UI_DownloadAndAttachModel(const UI_DownloadAndAttachModel& other) = default;

  Engine::Ref<Engine::GameObject> groupLoading;
  std::optional<ModelInfo> calendarModelInfo;
  std::string defaultBundleIDChartRef;

  Engine::Routine LoadModels();
  void ClearModels();
  void Loading(bool value);
  const std::vector<Engine::Ref<Engine::GameObject>>& loadedModels() const { return _loadedModels; }

  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;

 private:
  static Engine::Routine LoadModelsOf(Engine::Ref<UI_DownloadAndAttachModel> self);
  std::vector<std::string> BundleIDs() const;

  std::vector<Engine::Ref<Engine::GameObject>> _loadedModels;
};
