// One catalogue row: a selector byte, a header line and a data line. The row map is loaded by
// the def class the selector names (purchasable, animal, accessory, set, sort, colour, emote,
// action, eye, pattern, den item, den, den music, epic den); a load ends only with the loaders'
// documented errors (number format and overflow, an unknown enumeration name, the JSON reader's
// parse and type errors for a '{' logic text). The loaded def then answers its logic, edition,
// store and colour accessors without a crash.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/ChartCells.h"
#include "data/ChartRows.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/ColorDef.h"
#include "data/defs/DenDefs.h"

namespace {

std::shared_ptr<BaseDef> MakeDef(uint8_t selector) {
  switch (selector % 14) {
    case 0: return std::make_shared<PurchasableDef>();
    case 1: return std::make_shared<AvatarDef>();
    case 2: return std::make_shared<AvatarAccessoryDef>();
    case 3: return std::make_shared<AvatarAccessorySetDef>();
    case 4: return std::make_shared<AvatarAccessorySortDef>();
    case 5: return std::make_shared<ColorDef>();
    case 6: return std::make_shared<AvatarEmoteDef>();
    case 7: return std::make_shared<AvatarActionDef>();
    case 8: return std::make_shared<AvatarEyeDef>();
    case 9: return std::make_shared<AvatarPatternDef>();
    case 10: return std::make_shared<DenAccessoryDef>();
    case 11: return std::make_shared<DenDef>();
    case 12: return std::make_shared<DenAudioDef>();
    default: return std::make_shared<EpicDenDef>();
  }
}

void Exercise(PurchasableDef& def) {
  (void)def.GetLogicString("maxMint");
  (void)def.GetLogicInt("maxMint", 0);
  (void)def.GetLogicFloat("HeightOffset", 0);
  (void)def.GetLogicBool("isDino");
  (void)def.GetMaxMintString(12);
  for (int32_t serial : {-1, 0, 1, 100, 1000000}) {
    (void)def.GetColorChoiceIndexForSerial(serial, serial);
    (void)def.GetEyeChoiceIndexForSerial(serial, -serial);
  }
  (void)def.GetStoreType();
  (void)def.IsCustomizableWhenGifted();
  (void)def.HasUserVar();
  (void)def.DaysUntilLeavesStore();
  (void)def.IsNew();
  FUZZ_CHECK(def.DateRemove() == 0 || def.DateRemove() >= PurchasableDef::kTicksPerDay);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  FuzzInput in(data, size);
  const uint8_t selector = in.Byte();
  const std::string headerLine(in.Until('\n'));
  const std::string line(in.Until('\n'));
  std::vector<std::string> tokens;
  ChartRows::Tokenize(line, tokens);
  std::shared_ptr<BaseDef> def = MakeDef(selector);
  try {
    def->headerNameToDataDict = ChartRows::BuildRowMap(ChartCells::SplitKeep(headerLine, ','), tokens);
  } catch (const std::out_of_range&) {
  } catch (const std::invalid_argument&) {
  }
  try {
    def->LoadEntry();
  } catch (const std::invalid_argument&) {  // Invariant::FormatError, unknown enumeration name
  } catch (const std::overflow_error&) {    // Invariant::OverflowError
  } catch (const nlohmann::json::exception&) {  // a '{' logic text that is no JSON, a value of the wrong kind
  }
  if (auto* purchasable = dynamic_cast<PurchasableDef*>(def.get())) Exercise(*purchasable);
  if (auto* animal = dynamic_cast<AvatarDef*>(def.get())) {
    (void)animal->isExotic();
    (void)animal->hasNoPatterns();
    (void)animal->GetSizeTraitValue("1");
  }
  if (auto* item = dynamic_cast<DenAccessoryDef*>(def.get())) {
    (void)item->MaxGiftCount();
    (void)item->GetAdoptionTokenPetOddsMultiplier("1234");
    (void)item->GetLogicFloat("power");
  }
  if (auto* color = dynamic_cast<ColorDef*>(def.get())) {
    (void)color->primaryColor();
    (void)color->bodySecondaryColor();
    (void)color->eyeSecondaryColor();
  }
  try {
    (void)SharedEmoteOptions::FromJson(line);
  } catch (const nlohmann::json::exception&) {
  }
  return 0;
}
