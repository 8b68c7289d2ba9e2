#pragma once
// The chart of the table "GlobalChart": the game's named settings, read as typed values with
// the caller's default for a setting that does not exist (a def without a column gives that
// column's absent value, not the default). Also the few settings parsed into tables: the pet
// experience and cost tables and the fit-check limit (built once per run, not on reload) and
// the word sets of chat auto-correction and the custom keyboard (per chart object).
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "data/ChartDataObject.h"
#include "data/defs/GlobalDef.h"

class GlobalChartData : public ChartDataObject<GlobalDef, GlobalChartData> {
  KVRT_TYPE(GlobalChartData, ChartDataObject<>, "GlobalChartData")

 public:
  GlobalChartData() = default;
  GlobalChartData(const GlobalChartData& other) : ChartDataObject(other) {}

  static int32_t GetIntWithDefID(std::string_view inDefID, int32_t inDefaultValueIfDefNotFound = 0);
  static float GetFloatWithDefID(std::string_view inDefID, float inDefaultValueIfDefNotFound = 0);
  static std::string GetStringWithDefID(std::string_view inDefID, std::string_view inDefaultValueIfDefNotFound = {});
  static bool GetBoolWithDefID(std::string_view inDefID, bool inDefaultValueIfDefNotFound = false);
  static int32_t GetIntWithDefName(std::string_view inDefName, int32_t inDefaultValueIfDefNotFound = 0,
                                   bool inShowErrors = false);
  static float GetFloatWithDefName(std::string_view inDefName, float inDefaultValueIfDefNotFound = 0,
                                   bool inShowErrors = false);
  static std::string GetStringWithDefName(std::string_view inDefName, std::string_view inDefaultValueIfDefNotFound = {},
                                          bool inShowErrors = false);
  static bool GetBoolWithDefName(std::string_view inDefName, bool inDefaultValueIfDefNotFound = false,
                                 bool inShowErrors = false);

  // Global 51352 / 25827 split at ','; built on first use for the life of the chart object.
  const std::set<std::string>& DoNotAutoCorrectWords();
  const std::set<std::string>& CustomKeyboardLanguageList();

  // Entry `level` of [0, parts of global 58086..., 0]; 0 outside it.
  static int32_t GetPetXpToNextLevel(int32_t level);
  // Entry `level` of the parts of global 72126; 0 outside them.
  static int32_t GetPetCostToNextLevel(int32_t level);
  // Global 87317, cached once it is 1 or more.
  static int32_t GetMaxFitCheckItemsPerAvatar();
  // Forgets the per-run tables (tests, a fresh run).
  static void ResetStatics();

 private:
  std::set<std::string> _doNotAutoCorrectWords;
  std::set<std::string> _customKeyboardLanguageList;
  bool wordsBuilt_ = false;
  bool keyboardBuilt_ = false;
};

// Shows or hides a scene object by a global flag when it starts: active exactly when the flag
// (false for a missing def) differs from `inverse`.
class GlobalChartEnabling : public ManagedBehaviour {
  KVRT_TYPE(GlobalChartEnabling, ManagedBehaviour, "GlobalChartEnabling")

 public:
  std::string enableID;
  Engine::Ref<Engine::GameObject> gameObjectReference;
  bool inverse = false;

  void MStart() override;
};
