#pragma once
// The chart of the table "LevelChart" (bundle root "Levels/"), and the scene behaviour that
// shows objects while a level is available.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "data/ChartDataObject.h"
#include "data/defs/LevelDef.h"

class LevelChartData : public ChartDataObject<LevelDef, LevelChartData> {
  KVRT_TYPE(LevelChartData, ChartDataObject<>, "LevelChartData")

 public:
  std::string BundleRoot() const override { return "Levels/"; }
  // The first def (but 32838) whose own scene is inName; else the first one of whose overrides
  // has that scene; else none, logged.
  static std::shared_ptr<LevelDef> GetLevelDefWithEngineLevelName(std::string_view inName);

 protected:
  // The root is entered into the bundle-root table although level defs carry no bundle column.
  bool DefIsBundled() const override { return true; }
};

class LevelChartEnabling : public ManagedBehaviour {
  KVRT_TYPE(LevelChartEnabling, ManagedBehaviour, "LevelChartEnabling")

 public:
  std::string levelID;
  std::vector<Engine::Ref<Engine::GameObject>> gameObjectReferencesEnabled;
  std::vector<Engine::Ref<Engine::GameObject>> gameObjectReferencesDisabled;

  void MStart() override;
};
